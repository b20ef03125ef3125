/*
 * Turns the camera toward a requested point without moving it, and reports when the time is up.
 * LookAt stores the start and end of the turn and sets targetTimeout, which PostUpdate counts down
 * while it adjusts the view. A negative targetTimeout means no look is running. While there is a
 * live target, each FixedStepUpdate starts a fresh look of 0.1 seconds, so the finish is reported
 * only if that time runs out before the next step.
 */
#include "game/camera/modes/LookAtCameraMode.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/camera/config/LookAtConfig.h"

namespace game {

void LookAtCameraMode::Init() {
    CameraMode::Init();
    if (engine::Camera* c = camera.Live()) c->GetTransform().LookAt(cameraTarget);
    FindConfig<LookAtConfig>();
    targetTimeoutMax = 1.0f;
    // Negative, so PostUpdate neither turns the view nor tells the listeners before the first
    // LookAt.
    targetTimeout = -1.0f;
}

void LookAtCameraMode::ApplyCurrentCamera() {
    engine::Camera* c = camera.Live();
    if (!c) return;
    const engine::Transform& t = c->GetTransform();
    engine::RaycastHit hit;
    cameraTarget = engine::Physics::Raycast(t.Position(), t.Forward(), &hit) ? hit.point
                                                                               : t.Position() + t.Forward() * 100.f;
    targetDistance = glm::length(cameraTarget - t.Position());
}

void LookAtCameraMode::LookAt(const engine::Vec3& from, const engine::Vec3& point, float timeout) {
    engine::Camera* c = camera.Live();
    if (!c) return;
    // A call during a running look starts again from the present look point and rotation; the look
    // it replaces never reports a finish.
    oldTarget = cameraTarget;
    oldRot = c->GetTransform().Rotation();
    newTarget = point;
    const engine::Vec3 along = point - from;
    // When both points coincide there is no direction to look along, so the present rotation is
    // kept.
    newRot = glm::dot(along, along) > 0.f ? engine::Quaternion::LookRotation(along) : oldRot;
    // A negative time becomes 0, which still counts as running, so the finish is reported after
    // the next frame that takes any time.
    targetTimeoutMax = targetTimeout = std::max(timeout, 0.f);
}

void LookAtCameraMode::LookAt(const engine::Vec3& point, float timeout) {
    if (engine::Camera* c = camera.Live()) LookAt(c->GetTransform().Position(), point, timeout);
}

// The camera stays where it is; only the direction from the given position to the present look
// point is used.
void LookAtCameraMode::LookFrom(const engine::Vec3& from, float timeout) { LookAt(from, cameraTarget, timeout); }

void LookAtCameraMode::FixedStepUpdate() {
    // Without a target there is nothing to turn to.
    if (engine::Transform* target = Target.Live()) LookAt(target->Position() + engine::Vector::Up, 0.1f);
}

void LookAtCameraMode::PostUpdate() {
    engine::Camera* c = camera.Live();
    if (!c) return;
    if (config) c->FieldOfView = config->GetFloat(keys.FOV);
    if (targetTimeout < 0.f) return;
    const float dt = engine::Time::DeltaTime();
    targetTimeout -= dt;
    // Progress from 0 to 1, slightly above 1 in the last frame. A time of 0 counts as complete at
    // once, which avoids dividing by it.
    const float t = targetTimeoutMax < std::numeric_limits<float>::min() ? 1.f : 1.f - targetTimeout / targetTimeoutMax;
    engine::Transform& view = c->GetTransform();
    if (config && config->GetBool(keys.InterpolateTarget)) {
        cameraTarget = oldTarget + (newTarget - oldTarget) * std::clamp(2.f * dt, 0.f, 1.f);
        view.LookAt(cameraTarget);
    } else {
        const engine::Quat r = engine::Quaternion::Slerp(oldRot, newRot, 3.f * t * t - 2.f * t * t * t);
        view.SetRotation(engine::Quaternion::Slerp(view.Rotation(), r, dt));
    }
    // Reached below zero just once per look, because the early return stops the following frames.
    // targetTimeout is not written after this, so a listener can start the next look from here.
    if (targetTimeout < 0.f) finishedCallback.Invoke();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::LookAtCameraMode, "LookAtCameraMode");
