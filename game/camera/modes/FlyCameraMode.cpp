/*
 * Follows a flying target through a smoothed point, targetPos. FixedStepUpdate filters the
 * target's position and moves targetPos after it, GameUpdate derives a filtered velocity from how
 * far targetPos moved, and UpdateDir places the camera and stores lastTargetPos for the next
 * velocity.
 */
#include "game/camera/modes/FlyCameraMode.h"

#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/camera/config/FlyConfig.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"

namespace game {

namespace {
constexpr float kFlyDeg2Rad = 0.017453292f;
}

void FlyCameraMode::Init() {
    CameraMode::Init();
    // Every activation starts from freshly loaded values.
    if (FlyConfig* c = FindConfig<FlyConfig>()) c->LoadDefault();
    InitFollow();
}

float FlyCameraMode::FlightPitch() const {
    const engine::Vec3 v = velocityFilter.GetValue();
    // Without movement there is no direction to take a pitch from.
    if (!(glm::dot(v, v) > 0.f)) return 0.f;
    float x = engine::Quaternion::EulerAngles(engine::Quaternion::LookRotation(v)).x;
    // Brings the angle to the signed range: 350 becomes -10, and the result is about 0.175
    // radians.
    if (x > 180.f) x -= 360.f;
    return -x * kFlyDeg2Rad;
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* c = Configuration();
    // With neither spring nor dead zone, targetPos is set straight to the target instead of
    // waiting for the fixed step.
    if (c && Value(keys.Spring) <= 0.f && !ThirdPersonSteps::NonZero(c->GetVector2(keys.DeadZone)))
        targetPos = TargetPosition();
    const float dt = engine::Time::DeltaTime();
    // Guards the division when no time has passed.
    if (dt > 0.f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    targetFilter.AddSample(TargetPosition());
    UpdateCollision();
    const float dt = engine::Time::DeltaTime();
    // Damping applies only when FollowDeadZone returns false; its speed is uncapped.
    if (!FollowDeadZone(targetFilter.GetValue(), dt))
        targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity, Value(keys.Spring),
                                     std::numeric_limits<float>::infinity(), dt);
}

void FlyCameraMode::UpdateDir() {
    HoldBehindTarget();
    UpdateAutoReset();
    PlaceCamera();
    lastTargetPos = targetPos;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FlyCameraMode, "FlyCameraMode");
