#include "game/camera/modes/RPGCameraMode.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/Math.h"
#include "game/camera/RPGConfig.h"
#include "game/camera/ThirdPersonSteps.h"
#include "game/input/InputManager.h"

namespace game {

namespace {
constexpr float Deg2Rad = 0.017453292f;
}

void RPGCameraMode::Init() {
    CameraMode::Init();
    FindConfig<RPGConfig>();
    const engine::Transform* target = Target.Live();
    targetPos = target ? target->Position() : cameraTarget;
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(targetPos);
    springVelocity = engine::Vec3{0.f};
    const Config* c = Configuration();
    const engine::Camera* cam = camera.Live();
    if (c && cam) targetZoom = IsOrthoCamera() ? cam->OrthographicSize : c->GetFloat("Distance");
    transitDistance = targetZoom;
    if (c) rotX = c->GetFloat("DefaultAngleX") * Deg2Rad;
}

float RPGCameraMode::ZoomPitch() const {
    const Config* c = Configuration();
    if (!c) return 0.f;
    const bool ortho = IsOrthoCamera();
    const float t = Math::NormalizeValueInRange(targetZoom, c->GetFloat(ortho ? "OrthoMin" : "DistanceMin"),
                                                c->GetFloat(ortho ? "OrthoMax" : "DistanceMax"));
    return c->GetFloat("AngleZoomMin") + (c->GetFloat("AngleY") - c->GetFloat("AngleZoomMin")) * t;
}

void RPGCameraMode::FixedStepUpdate() {
    const engine::Transform* target = Target.Live();
    const Config* c = Configuration();
    engine::Camera* cam = camera.Live();
    if (!target || !c || !cam) return;
    const float dt = engine::Time::DeltaTime();
    targetFilter.AddSample(target->Position());
    const engine::Vec2 deadZone = c->GetVector2("DeadZone");
    engine::Vec3 goal = targetFilter.GetValue();
    bool follow = true;
    if (ThirdPersonSteps::NonZero(deadZone)) {
        const auto rim = ThirdPersonSteps::DeadZoneGoal(targetPos, goal, cam->GetTransform().Rotation(), deadZone);
        follow = rim.has_value();
        if (rim) goal = *rim;
    }
    if (follow)
        targetPos = Math::SmoothDamp(targetPos, goal, springVelocity, c->GetFloat("Spring"),
                                     std::numeric_limits<float>::infinity(), dt);
    transitDistance = targetZoom;
    if (CameraCollision* collisionService = collision.Live(); collisionService && !IsOrthoCamera()) {
        float ratio = 1.f, distance = targetZoom;
        collisionService->ProcessCollision(targetPos + c->GetVector3("TargetOffset"), GetTargetHeadPos(),
                                           cam->GetTransform().Forward(), targetZoom, ratio, distance);
        transitDistance = std::min(targetZoom, distance);
    }
}

void RPGCameraMode::Zoom(float amount) {
    const Config* c = Configuration();
    const bool ortho = IsOrthoCamera();
    const float lo = c->GetFloat(ortho ? "OrthoMin" : "DistanceMin");
    const float hi = c->GetFloat(ortho ? "OrthoMax" : "DistanceMax");
    targetZoom = std::clamp(targetZoom - amount * c->GetFloat("ZoomSpeed"), std::min(lo, hi), std::max(lo, hi));
    if (ortho) camera->OrthographicSize = targetZoom;
}

void RPGCameraMode::PostUpdate() {
    game::InputManager* input = InputManager.Live();
    engine::Camera* cam = camera.Live();
    Config* c = Configuration();
    if (disableInput || !input || !cam || !c) return;
    cam->FieldOfView = c->GetFloat("FOV");
    const float zoom = input->GetInput(InputType::Zoom, 0.f);
    if (zoom != 0.f && c->GetBool("EnableZoom")) Zoom(zoom);
    activateTimeout -= engine::Time::DeltaTime();
    if (!c->GetBool("EnableRotation") || activateTimeout > 0.f) {
        rotX = c->GetFloat("DefaultAngleX") * Deg2Rad;
    } else {
        rotX += input->GetInput(InputType::Rotate, engine::Vec2(0.f)).x * c->GetFloat("RotationSpeed") * InputScale;
    }
    rotY = -ZoomPitch() * Deg2Rad;
    cameraTarget = targetPos + c->GetVector3("TargetOffset");
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& t = cam->GetTransform();
    t.SetForward(dir);
    targetDistance = transitDistance;
    t.SetPosition(cameraTarget - t.Forward() * transitDistance);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RPGCameraMode, "RPGCameraMode");
