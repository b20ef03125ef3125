/*
 * Flies the camera from mouse and keyboard. OnActivate takes rotX and rotY from the camera's
 * present direction so that the view doesn't jump, and PostUpdate adds mouse movement to them,
 * moves the camera and then applies the new direction.
 */
#include "game/camera/modes/DebugCameraMode.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/camera/config/DebugConfig.h"
#include "game/camera/Math.h"

namespace game {

void DebugCameraMode::Init() {
    CameraMode::Init();
    FindConfig<DebugConfig>();
}

void DebugCameraMode::OnActivate() {
    if (const engine::Transform* target = Target.Live()) cameraTarget = target->Position();
    if (engine::Camera* c = camera.Live()) Math::ToSpherical(c->GetTransform().Forward(), rotX, rotY);
}

void DebugCameraMode::PostUpdate() {
    engine::Camera* c = camera.Live();
    Config* cfg = Configuration();
    if (disableInput || !c || !cfg) return;
    c->FieldOfView = cfg->GetFloat(keys.FOV);
    // Only the turning depends on the lock; the movement keys work without it.
    if (CursorLocking::IsLocked) {
        // A movement of 2 at speed 5 adds 2 * 5 * 0.01 = 0.1 to rotX.
        rotX += engine::Input::GetAxis("Mouse X") * cfg->GetFloat(keys.RotationSpeedX) * InputScale;
        rotY += engine::Input::GetAxis("Mouse Y") * cfg->GetFloat(keys.RotationSpeedY) * InputScale;
    }
    engine::Transform& t = c->GetTransform();
    engine::Vec3 move{0.f};
    if (engine::Input::GetKey(engine::KeyCode::W)) move += t.Forward();
    if (engine::Input::GetKey(engine::KeyCode::S)) move -= t.Forward();
    if (engine::Input::GetKey(engine::KeyCode::A)) move -= t.Right();
    if (engine::Input::GetKey(engine::KeyCode::D)) move += t.Right();
    // Keeps diagonals no faster than straight flight: W with D has length 1.41 before this.
    // Opposite keys cancel to zero, which can't be normalized.
    if (glm::dot(move, move) > 0.f) move = glm::normalize(move);
    t.SetPosition(t.Position() + move * (cfg->GetFloat(keys.MoveSpeed) * engine::Time::DeltaTime() * MoveScale));
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // Applied after the move, so the keys act along the previous frame's axes.
    t.SetForward(dir);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DebugCameraMode, "DebugCameraMode");
