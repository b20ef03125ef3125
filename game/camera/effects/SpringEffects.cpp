/*
 * Moves the camera by damped springs that are stepped with the frame time. OnPlay loads the
 * authored values into the spring; each OnUpdate steps it and displaces the camera by its distance
 * times the fade weight. The explosion and the stomp start from a displaced spring, while the
 * landing dip is also driven by a push in its first frames.
 */
#include "game/camera/effects/SpringEffects.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/camera/effects/SmoothRandom.h"

namespace game {

void SpringEffect::SetupSpring(Spring& spring) {
    // Written as a negation so that NaN is caught as well. The defaults are stored in the fields,
    // so the next play finds a mass and does not warn again.
    if (!(Mass > 0.f)) {
        engine::Log::Warning("Camera effect " + Type().name + " on '" + Owner().Name() +
                             "' has no spring mass: it plays with working defaults");
        Mass = DefaultMass;
        if (!(Strength > 0.f)) Strength = DefaultStrength;
        if (!(Damping > 0.f)) Damping = DefaultDamping;
        ApplyDefaults();
    }
    spring.Setup(Mass, Distance, Strength, Damping);
}

// --- explosion

void ExplosionCFX::ApplyDefaults() {
    if (Distance == 0.f) Distance = DefaultDistance;
}

void ExplosionCFX::OnPlay() {
    SetupSpring(posSpring);
    v0 = engine::Vec3{0.f};
    if (engine::Transform* t = CameraTransform()) {
        const engine::Vec3 toward = position - t->Position();
        const float length = glm::length(toward);
        // With the camera practically at the explosion there is no direction to normalise; v0
        // stays zero and only the shake remains.
        if (length >= 0.00001f) v0 = toward / length;
    }
    diff = engine::Vec3{0.f};
}

void ExplosionCFX::OnUpdate() {
    posSpring.Step(engine::Time::DeltaTime());
    size = Faded(Size);
    const float w = Faded(1.f);
    ApplyRotation(SmoothRandom::GetVector3(Speed) * size, diff);
    Displace(v0 * (w * posSpring.distance));
}

// --- stomp

void Stomp::ApplyDefaults() {
    if (Distance == 0.f) Distance = DefaultDistance;
}

void Stomp::OnPlay() { SetupSpring(spring); }

void Stomp::OnUpdate() {
    // With the default values and a frame of 0.02 s, the first step takes the velocity from 0 to
    // -1 and the distance from 0.5 to 0.48.
    spring.Step(engine::Time::DeltaTime());
    const float w = Faded(1.f);
    Displace(engine::Vector::Up * (w * spring.distance));
}

// --- landing dip

void Fall::ApplyDefaults() {
    if (Force == 0.f) Force = DefaultForce;
    if (ForceFrames <= 0) ForceFrames = DefaultForceFrames;
}

void Fall::Init() {
    CameraEffect::Init();
    SetupSpring(spring);
}

void Fall::OnPlay() {
    frameCounter = static_cast<float>(ForceFrames);
    SetupSpring(spring);
}

void Fall::OnUpdate() {
    if (frameCounter > 0.f) {
        // The push goes straight into the velocity once per frame, whatever the frame time, and
        // comes before Step so that it already moves the spring this frame.
        spring.AddForce(Force);
        frameCounter -= 1.f;
    }
    spring.Step(engine::Time::DeltaTime());
    const float w = Faded(1.f);
    // The impact speed limits the depth of the dip: 5 allows 1 unit, 10 or more allows 2, and 0
    // allows none. Only the downward side is limited; a rebound above rest passes through min
    // unchanged.
    DistanceMax = 2.f * std::clamp(ImpactVelocity / 10.f, 0.f, 1.f);
    Displace(-engine::Vector::Up * (std::min(spring.distance, DistanceMax) * w));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ExplosionCFX, "ExplosionCFX");
ENGINE_REGISTER_COMPONENT(game::Stomp, "Stomp");
ENGINE_REGISTER_COMPONENT(game::Fall, "Fall");
