/*
 * Follows the target from above in two stages. FixedStepUpdate smooths targetPos and finds how far
 * back the camera can stand, and PostUpdate reads the input and places the camera from those
 * results. They meet in targetPos and transitDistance, so a new zoom distance shows only after the
 * next fixed step has taken it over from targetZoom.
 */
#include "game/camera/modes/RPGCameraMode.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/tools/DeadZoneRing.h"
#include "game/camera/Math.h"
#include "game/camera/config/RPGConfig.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/InputManager.h"

namespace game {

void RPGCameraMode::Init() {
    CameraMode::Init();
    FindConfig<RPGConfig>();
    const engine::Transform* target = Target.Live();
    targetPos = target ? target->Position() : cameraTarget;
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(targetPos);
    springVelocity = engine::Vec3{0.f};
    // Has to follow FindConfig, whose configuration supplies the distance and yaw read here.
    InitZoom();
    // Gives PostUpdate a valid distance even if it runs before the first fixed step.
    transitDistance = targetZoom;
    if (dbgRing) DeadZoneRing::Show(debugRing);
}

void RPGCameraMode::FixedStepUpdate() {
    const engine::Transform* target = Target.Live();
    const Config* c = Configuration();
    engine::Camera* cam = camera.Live();
    if (!target || !c || !cam) return;
    const float dt = engine::Time::DeltaTime();
    targetFilter.AddSample(target->Position());
    const engine::Vec2 deadZone = c->GetVector2(keys.DeadZone);
    engine::Vec3 goal = targetFilter.GetValue();
    bool follow = true;
    if (ThirdPersonSteps::NonZero(deadZone)) {
        if (dbgRing) DeadZoneRing::Fit(debugRing, deadZone, targetPos, cam);
        const auto rim = ThirdPersonSteps::DeadZoneGoal(targetPos, goal, cam->GetTransform().Rotation(), deadZone);
        // Without a rim goal the target is still inside the dead zone, and targetPos stays where
        // it is.
        follow = rim.has_value();
        if (rim) goal = *rim;
    }
    if (follow)
        targetPos = Math::SmoothDamp(targetPos, goal, springVelocity, c->GetFloat(keys.Spring),
                                     std::numeric_limits<float>::infinity(), dt);
    // This full distance stands for an orthographic camera or when there is no collision service.
    transitDistance = targetZoom;
    if (CameraCollision* collisionService = collision.Live(); collisionService && !IsOrthoCamera()) {
        float ratio = 1.f, distance = targetZoom;
        collisionService->ProcessCollision(targetPos + c->GetVector3(keys.TargetOffset), GetTargetHeadPos(),
                                           cam->GetTransform().Forward(), targetZoom, ratio, distance);
        // Collision can only bring the camera closer: with a zoom of 12, a result of 8 gives 8 and
        // a result of 15 still gives 12.
        transitDistance = std::min(targetZoom, distance);
    }
}

void RPGCameraMode::PostUpdate() {
    game::InputManager* input = InputManager.Live();
    engine::Camera* cam = camera.Live();
    Config* c = Configuration();
    // With input disabled the camera is not placed either and keeps its last view, although
    // FixedStepUpdate goes on moving targetPos.
    if (disableInput || !input || !cam || !c) return;
    cam->FieldOfView = c->GetFloat(keys.FOV);
    UpdateZoomAndAngles(*input);
    cameraTarget = targetPos + c->GetVector3(keys.TargetOffset);
    engine::Transform& t = cam->GetTransform();
    // Set before the position, which is measured back along this new forward.
    t.SetForward(ViewDirection());
    targetDistance = transitDistance;
    t.SetPosition(cameraTarget - t.Forward() * transitDistance);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RPGCameraMode, "RPGCameraMode");
