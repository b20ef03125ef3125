// What code does to a registered body between steps: reads its pose and centre of mass, sets
// its velocities, applies forces and torques in the four force modes.
#include "engine/physics/Body.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

Vec3 Simulation::BodyPosition(const BodySlot& s) const {
    const btTransform& t = s.rb->getWorldTransform();
    // Bullet places a body's origin at its centre of mass, so the rotated offset is subtracted to
    // get the object's position; TeleportBody adds it. Unrotated, with an origin at y = 5 and
    // `com` at y = 1, the object is at y = 4.
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * s.com;
}

Quat Simulation::BodyRotation(const BodySlot& s) const { return FromBt(s.rb->getWorldTransform().getRotation()); }

Vec3 Simulation::WorldCenterOfMass(const BodySlot& s) const { return FromBt(s.rb->getWorldTransform().getOrigin()); }

void Simulation::SetLinearVelocity(BodySlot& s, const Vec3& v) {
    // The factor is 0 on a frozen axis, which drops that component of the velocity.
    s.rb->setLinearVelocity(ToBt(v) * s.rb->getLinearFactor());
    // A zero velocity does not wake a sleeping body, so stopping one leaves it at rest.
    if (glm::dot(v, v) > 0.f) s.rb->activate(true);
}

void Simulation::SetAngularVelocity(BodySlot& s, const Vec3& w) {
    s.rb->setAngularVelocity(ToBt(w) * s.rb->getAngularFactor());
    if (glm::dot(w, w) > 0.f) s.rb->activate(true);
}

void Simulation::ApplyForce(BodySlot& s, const Vec3& force, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    // Leaving here also skips the activation at the end.
    if (rb.isKinematicObject()) return;
    float mass = s.body->mass_;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        // Bullet divides by the mass, so multiplying first cancels it: 3 m/s² on 4 kg is applied
        // as 12 N. VelocityChange does the same with an impulse, which alters the velocity at
        // once, while forces accumulate for the step.
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass); break;
    }
    rb.activate(true);
}

void Simulation::ApplyForceAt(BodySlot& s, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    if (rb.isKinematicObject()) return;
    float mass = s.body->mass_;
    btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass, in world axes; a point exactly there
    // yields no turning.
    btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, rel); break;
        case ForceMode::Acceleration: rb.applyForce(f * mass, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * mass, rel); break;
    }
    rb.activate(true);
}

void Simulation::ApplyTorque(BodySlot& s, const Vec3& torque, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    if (rb.isKinematicObject()) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-independent: the torque that gives this angular acceleration (or change).
        btMatrix3x3 basis = rb.getWorldTransform().getBasis();
        // A vector on the left of a btMatrix3x3 is multiplied by the transpose, which for a
        // rotation is the inverse.
        btVector3 local = t * basis;  // into body axes
        btVector3 inertia = rb.getLocalInertia();
        // The inertia is diagonal only in body axes, hence the trip there and back. An angular
        // acceleration of 3 about an axis with inertia 2 needs a torque of 6.
        t = basis * (local * inertia);
    }
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: rb.applyTorque(t); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: rb.applyTorqueImpulse(t); break;
    }
    // A sleeping body is not integrated, so it must be woken for the torque to show.
    rb.activate(true);
}

}  // namespace engine::physics_detail
