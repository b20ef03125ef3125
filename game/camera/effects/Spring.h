#pragma once
// The damped spring behind the landing dip, the stomp bounce and the explosion push: a
// displacement pulled back to rest, stepped once per frame.

namespace game {

struct Spring {
    float mass = 0.f;
    float distance = 0.f;
    float springConstant = 0.f;
    float damping = 0.f;
    float acceleration = 0.f;
    float velocity = 0.f;
    float springForce = 0.f;

    // Starts displaced by `inDistance`, without velocity.
    void Setup(float inMass, float inDistance, float inSpringConstant, float inDamping) {
        mass = inMass;
        distance = inDistance;
        springConstant = inSpringConstant;
        damping = inDamping;
        velocity = 0.f;
    }
    void AddForce(float force) { velocity += force; }
    // One step of dt seconds; a spring without mass stays where it is.
    void Step(float dt) {
        const float force = -springConstant * distance - velocity * damping;
        acceleration = mass > 0.f ? force / mass : 0.f;
        velocity += dt * acceleration;
        distance += dt * velocity;
        springForce = force;
    }
};

}  // namespace game
