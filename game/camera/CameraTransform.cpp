// The pose blend of a camera mode switch.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Math.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

constexpr float kInfinity = engine::Scalar::Infinity;
constexpr float kFovSmoothTime = 0.05f;
constexpr float kPositionSettled = 0.001f;  // squared distance
constexpr float kRotationDotSettled = 0.999999f;
constexpr float kRotationDegreesSettled = 0.001f;
constexpr float kFovSettled = 0.001f;

bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
    const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.f);
    return dot > kRotationDotSettled || 2.f * std::acos(dot) * engine::Scalar::Rad2Deg < kRotationDegreesSettled;
}

}  // namespace

CameraManager::CameraTransform::CameraTransform(const engine::Camera& camera)
    : pos(camera.GetTransform().Position()), rot(camera.GetTransform().Rotation()), fov(camera.FieldOfView) {}

bool CameraManager::CameraTransform::Interpolate(engine::Camera& camera, float speed, float timeMax) {
    float s = speedRatio * speed;
    if (!std::isfinite(s) || s < 0.f) s = 0.f;
    const float dt = camera.Owner().GetWorld().GetClock().deltaTime;
    engine::Transform& t = camera.GetTransform();
    const engine::Vec3 cameraPos = t.Position();
    const engine::Quat cameraRot = t.Rotation();

    pos = Math::SmoothDamp(pos, cameraPos, posVel, s, kInfinity, dt);

    const engine::Vec3 from = engine::Quaternion::EulerAngles(rot);
    const engine::Vec3 to = engine::Quaternion::EulerAngles(cameraRot);
    engine::Vec3 euler;
    for (int i = 0; i < 3; ++i) {
        const float target = from[i] + engine::Scalar::DeltaAngle(from[i], to[i]);
        euler[i] = Math::SmoothDamp(from[i], target, rotVel[i], s, kInfinity, dt);
    }
    if (!std::isnan(euler.x) && !std::isnan(euler.y) && !std::isnan(euler.z)) rot = engine::Quaternion::Euler(euler);
    Math::CorrectRotationUp(rot);

    fov = Math::SmoothDamp(fov, camera.FieldOfView, fovVel, kFovSmoothTime, kInfinity, dt);

    const engine::Vec3 gap = cameraPos - pos;
    const bool settled = glm::dot(gap, gap) < kPositionSettled && SameRotation(cameraRot, rot) &&
                         std::fabs(camera.FieldOfView - fov) < kFovSettled;

    timeout += dt;
    // A time limit that is no positive number ends the shrinking at once (no division by it).
    speedRatio = timeMax > 0.f ? 1.f - engine::Scalar::Clamp01(timeout / timeMax) : 0.f;

    t.SetPositionAndRotation(pos, rot);
    camera.FieldOfView = fov;
    // While paused the mode does not place the camera, which then still shows this pose: the
    // blend stands (it does not end there), and goes on once play resumes.
    return !settled || dt <= 0.f;
}

}  // namespace game
