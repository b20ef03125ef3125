/*
 * Orbits the camera around cameraTarget. OnActivate takes the orbit distance from where the camera
 * stands; each PostUpdate then reads the heading back from the camera, turns it, optionally
 * corrects the distance and places the camera. UpdateDir has to come last, because it uses the
 * rotX, rotY and targetDistance left by the earlier steps.
 */
#include "game/camera/modes/DeadCameraMode.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/Math.h"

namespace game {

namespace {
constexpr float kDeadDeg2Rad = 0.017453292f;
}

void DeadCameraMode::Init() {
    CameraMode::Init();
    if (engine::Camera* c = camera.Live()) c->GetTransform().LookAt(cameraTarget);
    FindConfig<DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    if (engine::Camera* c = camera.Live()) targetDistance = glm::length(c->GetTransform().Position() - cameraTarget);
}

void DeadCameraMode::PostUpdate() {
    // The steps below use camera and config unchecked and rely on this test.
    if (!camera.Live() || !config) return;
    UpdateFOV();
    RotateCamera();
    if (config->GetBool(keys.Collision)) UpdateCollision();
    UpdateDir();
}

void DeadCameraMode::UpdateFOV() { camera->FieldOfView = config->GetFloat(keys.FOV); }

void DeadCameraMode::RotateCamera() {
    Math::ToSpherical(camera->GetTransform().Forward(), rotX, rotY);
    angle = config->GetFloat(keys.RotationSpeed) * engine::Time::DeltaTime();
    rotX += angle;
    // Replaces the pitch just read, so only the heading carries over between frames. An Angle of
    // 30 gives about -0.524 radians.
    rotY = -config->GetFloat(keys.Angle) * kDeadDeg2Rad;
}

void DeadCameraMode::UpdateCollision() {
    CameraCollision* c = collision.Live();
    if (!c) return;
    float ratio = 1.f, distance = targetDistance;
    c->ProcessCollision(cameraTarget, GetTargetHeadPos(), camera->GetTransform().Forward(), config->GetFloat(keys.Distance),
                        ratio, distance);
    // k is the share of the gap closed per call: from 5 towards 3 with a clip speed of 0.5, the
    // distance becomes 4.
    const float k = targetDistance > distance ? c->GetClipSpeed() : c->GetReturnSpeed();
    targetDistance += (distance - targetDistance) * k;
}

engine::Vec3 DeadCameraMode::GetOffsetPos() const {
    const engine::Vec3 o = config->GetVector3(keys.TargetOffset);
    const engine::Transform& t = camera->GetTransform();
    return Math::VectorXZ(t.Forward()) * o.z + Math::VectorXZ(t.Right()) * o.x + engine::Vector::Up * o.y;
}

void DeadCameraMode::UpdateDir() {
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& t = camera->GetTransform();
    // Set before GetOffsetPos, which measures the offset along the camera's new axes.
    t.SetForward(dir);
    if (engine::Transform* target = Target.Live()) cameraTarget = target->Position() + GetOffsetPos();
    t.SetPosition(cameraTarget - t.Forward() * targetDistance);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DeadCameraMode, "DeadCameraMode");
