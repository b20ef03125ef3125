/*
 * Applies one frame of player input to an orbit and places the camera from the result. PostUpdate
 * handles pan, move, zoom, rotation and picking in that order, then lets the look point approach a
 * picked one, and last writes the rotation and position. cameraTarget is the look point in use and
 * newTarget the one being approached; interpolateTime above 0 means an approach is under way.
 * Whatever sets the look point directly must also set newTarget and clear interpolateTime, or the
 * old approach would pull it away again.
 */
#include "game/camera/modes/OrbitCameraMode.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/camera/Math.h"
#include "game/camera/config/OrbitConfig.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/InputManager.h"

namespace game {

void OrbitCameraMode::Init() {
    CameraMode::Init();
    FindConfig<OrbitConfig>();
    newTarget = cameraTarget;
    interpolateTime = 0.f;
    panValid = false;
}

void OrbitCameraMode::OnActivate() {
    if (engine::Camera* c = camera.Live()) Math::ToSpherical(c->GetTransform().Forward(), rotX, rotY);
}

// Jumps to the target's position and drops a running approach. A null target still goes to the
// base class but leaves the look point alone.
void OrbitCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    if (!target) return;
    cameraTarget = newTarget = target->Position();
    interpolateTime = 0.f;
}

void OrbitCameraMode::Pan(const engine::Vec2& delta) {
    const Config* cfg = Configuration();
    const engine::Camera* c = camera.Live();
    if (!cfg || !c) return;
    const engine::Transform& t = c->GetTransform();
    const float scale = cfg->GetFloat(keys.PanSpeed) * GetZoomFactor() * InputScale;
    // The look point moves against the drag, so the scene goes along with the pointer. A drag of
    // 50 to the right with PanSpeed 2 and a zoom factor of 1 moves it 1 unit to the left.
    cameraTarget -= (t.Right() * delta.x + t.Up() * delta.y) * scale;
    if (cfg->GetBool(keys.DragLimits)) {
        // std::clamp needs its lower bound first, so each pair is sorted; a limit entered as (5,
        // -5) works like (-5, 5).
        const engine::Vec2 x = cfg->GetVector2(keys.DragLimitX), y = cfg->GetVector2(keys.DragLimitY),
                           z = cfg->GetVector2(keys.DragLimitZ);
        cameraTarget = {std::clamp(cameraTarget.x, std::min(x.x, x.y), std::max(x.x, x.y)),
                        std::clamp(cameraTarget.y, std::min(y.x, y.y), std::max(y.x, y.y)),
                        std::clamp(cameraTarget.z, std::min(z.x, z.y), std::max(z.x, z.y))};
    }
    newTarget = cameraTarget;
    interpolateTime = 0.f;
}

// Needs the live camera and configuration that PostUpdate has checked. A positive amount zooms in:
// from distance 10 a step of 3 gives 7. An orthographic camera changes its size instead, since
// distance does not alter how large things appear in it.
void OrbitCameraMode::Zoom(float amount) {
    engine::Camera* c = camera.Live();
    const Config* cfg = Configuration();
    const float step = amount * cfg->GetFloat(keys.ZoomSpeed) * GetZoomFactor();
    if (IsOrthoCamera())
        c->OrthographicSize = std::max(c->OrthographicSize - step, MinDistance);
    else
        targetDistance = std::max(targetDistance - step, MinDistance);
}

// Only sets the goal and the time for it; PostUpdate moves cameraTarget there. Panning meanwhile
// cancels the approach.
void OrbitCameraMode::PickTarget(const engine::Vec2& screen) {
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    newTarget = engine::Physics::Raycast(ray, &hit) ? hit.point : ray.origin + ray.direction * PickDistance;
    interpolateTime = Configuration()->GetFloat(keys.TargetInterpolation);
}

void OrbitCameraMode::PostUpdate() {
    game::InputManager* input = InputManager.Live();
    engine::Camera* c = camera.Live();
    Config* cfg = Configuration();
    if (disableInput || !input || !c || !cfg) return;
    const float dt = engine::Time::DeltaTime();
    c->FieldOfView = cfg->GetFloat(keys.FOV);

    // A drag pans by how far the pointer moved since the last frame of the same drag.
    const Input* pan = input->GetInput(InputType::Pan);
    // A Pan input that holds something other than a Vec2 gives null here and counts as no drag.
    const engine::Vec2* panAt = pan && pan->Valid ? std::get_if<engine::Vec2>(&pan->Value) : nullptr;
    if (panAt && !cfg->GetBool(keys.DisablePan)) {
        if (panValid) Pan(*panAt - lastPanPosition);
        lastPanPosition = *panAt;
        panValid = true;
    } else {
        // Forgetting the drag makes the next one begin by recording its position, so the look
        // point does not jump by the distance between two drags.
        panValid = false;
    }
    const engine::Vec2 move = input->GetInput(InputType::Move, engine::Vec2(0.f));
    // Pan moves against its argument, so the sign is turned for Move to carry the look point in
    // the direction pressed.
    if (ThirdPersonSteps::NonZero(move) && !cfg->GetBool(keys.DisablePan)) Pan(-move);

    const float zoom = input->GetInput(InputType::Zoom, 0.f);
    if (zoom != 0.f && !cfg->GetBool(keys.DisableZoom)) Zoom(zoom);

    const engine::Vec2 rotate = input->GetInput(InputType::Rotate, engine::Vec2(0.f));
    // Read back from the camera each frame, so a rotation set elsewhere is kept even while
    // DisableRotation is set.
    Math::ToSpherical(c->GetTransform().Forward(), rotX, rotY);
    if (!cfg->GetBool(keys.DisableRotation)) {
        rotX += rotate.x * cfg->GetFloat(keys.RotationSpeedX) * InputScale;
        rotY += rotate.y * cfg->GetFloat(keys.RotationSpeedY) * InputScale;
        rotY = ThirdPersonSteps::ClampPitch(rotY, cfg->GetFloat(keys.RotationYMin), cfg->GetFloat(keys.RotationYMax));
    }
    if (input->GetInput(InputType::Reset, false)) PickTarget(engine::Input::MousePosition());

    if (interpolateTime > 0.f) {
        // Dividing by the time left gives an even speed. With 1 second left and frames of 0.25,
        // the shares are 1/4, 1/3, 1/2 and 1, equal steps that end on newTarget. The clamp covers
        // a frame longer than the time left.
        cameraTarget += (newTarget - cameraTarget) * std::clamp(dt / interpolateTime, 0.f, 1.f);
        interpolateTime = std::max(interpolateTime - dt, 0.f);
    }
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& t = c->GetTransform();
    // The direction must be set first, because the position is measured back along the new
    // forward.
    t.SetForward(dir);
    t.SetPosition(cameraTarget - t.Forward() * targetDistance);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OrbitCameraMode, "OrbitCameraMode");
