/*
 * Gives the camera modes their shared base: Init binds the camera, input, target and collision,
 * and the frame step, head point and zoom factor work from those references. Each is tested with
 * Live when used, so a lost one skips its part of the work or falls back to a default. The base
 * measures cameraTarget at Init and does not move it in its frame step.
 */
#include "game/camera/CameraMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/input/InputManager.h"

namespace game {

void CameraMode::Init() {
    CameraManager* manager = CameraManager::Instance();
    camera.Reset(manager ? manager->GetCamera() : engine::Camera::Main());
    InputManager.Reset(&game::InputManager::Instance());
    // A live target set on the mode wins over the manager's. With neither, cameraTarget and
    // targetDistance keep their old values.
    if (!Target.Live() && manager) Target = manager->CameraTarget;
    if (engine::Transform* target = Target.Live()) {
        cameraTarget = target->Position();
        if (engine::Camera* cam = camera.Live())
            targetDistance = glm::distance(cam->GetTransform().Position(), cameraTarget);
    }
    collision.Reset(CameraCollision::Instance());
    if (!collision.Live() && !reportedNoCollision_) {
        engine::Log::Warning("Camera mode on '" + Owner().Name() +
                             "': the scene has no CameraCollision, the camera passes through walls");
        reportedNoCollision_ = true;
    }
}

void CameraMode::SetCameraTarget(engine::Transform* target) { Target.Reset(target); }

void CameraMode::SetCameraConfigMode(const std::string& modeName) {
    if (Config* c = config.Live()) c->SetCameraMode(modeName);
}

void CameraMode::GameUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());

    if (engine::SceneObject* dummy = targetDummy.Live()) {
        dummy->SetActive(ShowTargetDummy);
        dummy->GetTransform().SetPosition(cameraTarget);
        if (engine::Camera* cam = camera.Live()) {
            const float d = glm::distance(cam->GetTransform().Position(), cameraTarget);
            dummy->GetTransform().SetLocalScale(engine::Vec3(std::min(d, 70.f) / 70.f));
        }
    }

    Config* c = config.Live();
    if (!c) return;
    c->EnableLiveGUI(EnableLiveGUI);
    c->BlendStep();
    // The blend step calls the configuration's own listeners, which may have taken it away.
    if (!(c = config.Live())) return;
    // Applied after the O key, so a configuration that holds this key overrides the toggle in the
    // same frame.
    if (c->IsBool(orthographicKey)) EnableOrthoCamera(c->GetBool(orthographicKey));
}

engine::Vec3 CameraMode::GetTargetHeadPos() const {
    const engine::Transform* target = Target.Live();
    const engine::Vec3 base = target ? target->Position() : cameraTarget;
    float h = DefaultHeadOffset;
    if (const CameraCollision* c = collision.Live()) h = c->GetHeadOffset();
    // Crouch is tested last and replaces the collision's offset: a target at height 2 gives 3.2.
    if (const game::InputManager* input = InputManager.Live(); input && input->GetInput(InputType::Crouch, false))
        h = CrouchHeadOffset;
    return base + engine::Vec3(0.f, 1.f, 0.f) * h;
}

float CameraMode::GetZoomFactor() const {
    const engine::Camera* cam = camera.Live();
    if (!cam) return 0.f;
    if (cam->Orthographic) return cam->OrthographicSize;
    const float d = glm::distance(cam->GetTransform().Position(), cameraTarget);
    // At 1 both forms give 1, so there is no jump, and 10 gives about 3.03. Below 1 the divisor
    // would reach zero near 0.37.
    return d > 1.f ? d / (std::log(d) + 1.f) : d;
}

bool CameraMode::IsOrthoCamera() const {
    const engine::Camera* cam = camera.Live();
    return cam && cam->Orthographic;
}

void CameraMode::EnableOrthoCamera(bool status) {
    engine::Camera* cam = camera.Live();
    // GameUpdate may call this every frame, so an unchanged status must return here, or the size
    // or position would be recomputed each time.
    if (!cam || cam->Orthographic == status) return;
    engine::Transform& t = cam->GetTransform();
    if (status) {
        cam->Orthographic = true;
        cam->OrthographicSize = glm::distance(t.Position(), cameraTarget) / 2.f;
    } else {
        cam->Orthographic = false;
        // Undoes the halving: distance 12 became size 6, and the camera goes back to 12 behind
        // cameraTarget.
        t.SetPosition(cameraTarget - t.Forward() * (2.f * cam->OrthographicSize));
    }
}

}  // namespace game
