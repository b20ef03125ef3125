/*
 * Holds the camera at EyePos and turns it with the rotate input. PlaceAtEye lines position,
 * direction and angles up with the target on activation or a change of target, and PostUpdate
 * renews them each frame. activateTimeout splits this in two: while it is above zero the view
 * follows the target's forward, and the target can be hidden only once it is below zero.
 */
#include "game/camera/modes/FPSCameraMode.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/config/FPSConfig.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/InputManager.h"

namespace game {

void FPSCameraMode::Init() {
    CameraMode::Init();
    FindConfig<FPSConfig>();
}

// Falls back to the last cameraTarget when the target is gone.
engine::Vec3 FPSCameraMode::EyePos() const {
    const engine::Transform* target = Target.Live();
    const engine::Vec3 at = target ? target->Position() : cameraTarget;
    const Config* c = Configuration();
    return c && c->IsVector3(keys.TargetOffset) ? at + c->GetVector3(keys.TargetOffset) : at;
}

void FPSCameraMode::PlaceAtEye() {
    engine::Camera* c = camera.Live();
    if (!c) return;
    engine::Transform& t = c->GetTransform();
    t.SetPosition(EyePos());
    if (const engine::Transform* target = Target.Live()) t.SetForward(target->Forward());
    // Reads the angles back so that later look input continues from this direction.
    Math::ToSpherical(t.Forward(), rotX, rotY);
    // Makes PostUpdate see a difference if HideTarget is on, so a new target's renderers get
    // hidden too.
    targetHide = false;
}

void FPSCameraMode::OnActivate() {
    PlaceAtEye();
    activateTimeout = 1.0f;
}

void FPSCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    PlaceAtEye();
}

void FPSCameraMode::OnDeactivate() {
    ShowTarget(true);
    targetHide = false;
}

void FPSCameraMode::ShowTarget(bool show) {
    engine::Transform* target = Target.Live();
    if (!target) return;
    for (engine::Renderer* r : target->Owner().GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(show);
}

void FPSCameraMode::PostUpdate() {
    game::InputManager* input = InputManager.Live();
    engine::Camera* c = camera.Live();
    Config* cfg = Configuration();
    if (disableInput || !input || !c || !cfg) return;
    const float dt = engine::Time::DeltaTime();
    if (activateTimeout < 0.f) {
        const bool hide = cfg->GetBool(keys.HideTarget);
        // Compared first, so the child renderers are walked only when the setting changes.
        if (hide != targetHide) {
            ShowTarget(!hide);
            targetHide = hide;
        }
    }
    c->FieldOfView = cfg->GetFloat(keys.FOV);
    const Input* rotate = input->GetInput(InputType::Rotate);
    if (rotate && rotate->Valid) {
        if (const auto* v = std::get_if<engine::Vec2>(&rotate->Value)) {
            // An input of 3 at speed 10 adds 3 * 10 * 0.01 = 0.3 to rotX.
            rotX += v->x * cfg->GetFloat(keys.RotationSpeedX) * InputScale;
            rotY += v->y * cfg->GetFloat(keys.RotationSpeedY) * InputScale;
            rotY = ThirdPersonSteps::ClampPitch(rotY, cfg->GetFloat(keys.RotationYMin),
                                                cfg->GetFloat(keys.RotationYMax));
        }
    }
    engine::Transform& t = c->GetTransform();
    t.SetPosition(EyePos());
    activateTimeout -= dt;
    const engine::Transform* target = Target.Live();
    if (activateTimeout > 0.f && target) {
        t.SetForward(target->Forward());
        // Overwrites the angles changed by input above, so looking around has no effect until the
        // timeout ends.
        Math::ToSpherical(t.Forward(), rotX, rotY);
    } else {
        engine::Vec3 dir;
        Math::ToCartesian(rotX, rotY, dir);
        t.SetForward(dir);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FPSCameraMode, "FPSCameraMode");
