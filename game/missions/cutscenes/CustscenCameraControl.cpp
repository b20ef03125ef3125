/*
 * Points the game camera at a target from a fixed place while the step plays. StartScene borrows a
 * camera mode from the pool and decides, from the manager's frame index, whether this step must
 * give the game's mode back. AfterFrame repeats the hold, and EndScene restores the game's mode if
 * needed and returns the borrowed one.
 */
#include "game/missions/cutscenes/CustscenCameraControl.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/missions/cutscenes/CutsceneManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::CustscenCameraControl, "CustscenCameraControl");

namespace game {

bool CustscenCameraControl::NextFrameHoldsCamera() const {
    const CutsceneManager* manager = mainManager.Live();
    if (!manager) return false;
    const size_t next = size_t(manager->CurrentIndex()) + 1;
    if (next >= manager->Scenes.size()) return false;
    for (const engine::Ref<Cutscene>& step : manager->Scenes[next].Scenes)
        if (dynamic_cast<const CustscenCameraControl*>(step.Get())) return true;
    return false;
}

void CustscenCameraControl::StartScene() {
    Cutscene::StartScene();
    PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player() : nullptr;
    if (hero) Target.Reset(&hero->GetTransform());
    CameraManager* cameras = CameraManager::Instance();
    PoolManager* pool = PoolManager::InstanceOrNull();
    game::CameraMode* mode = nullptr;
    if (pool && CameraMode) mode = pool->GetFromPool<game::CameraMode>(CameraMode.Get());
    else engine::Log::Warning("CustscenCameraControl '" + Owner().Name() + "': no camera mode to take from the pool");
    cameraMode.Reset(mode);
    if (cameras && mode) cameras->SetMode(mode, false);
    engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    cameraTransform.Reset(camera ? &camera->GetTransform() : nullptr);
    isChangeMode = !NextFrameHoldsCamera();
    HoldCamera();
}

void CustscenCameraControl::HoldCamera() {
    engine::Transform* camera = cameraTransform.Live();
    const engine::Transform* at = CameraPosition.Live();
    if (!camera || !at) return;
    camera->SetPosition(at->Position());
    if (const engine::Transform* target = Target.Live()) {
        const glm::vec3 to = target->Position() - at->Position();
        // Within 0.0001 of the target there is no usable direction to look in, so the rotation is
        // left as it is.
        if (glm::length(to) > 1e-4f) camera->LookAt(target->Position());
    }
}

void CustscenCameraControl::AfterFrame() {
    if (IsPlaying) HoldCamera();
}

void CustscenCameraControl::EndScene(bool isCheck) {
    const CutsceneManager* manager = mainManager.Live();
    // A forced stop clears Inited before it ends the steps, so the game's mode comes back here
    // even when a following frame was meant to do it.
    const bool restore = isChangeMode || !manager || !manager->Inited();
    game::CameraMode* mode = cameraMode.Get();
    // Emptied so that a second EndScene does not return the same mode to the pool twice.
    cameraMode.Reset(nullptr);
    if (restore)
        if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(cameras->ActivateModeOnStart.Live(), false);
    if (mode)
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(mode);
    // Last, because with the check it may start the next frame's steps, which may take a mode from
    // the pool themselves.
    Cutscene::EndScene(isCheck);
}

}  // namespace game
