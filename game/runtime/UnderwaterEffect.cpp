/*
 * Switches fog and camera clearing as the camera crosses the reported water height. OnFrame
 * compares the two and uses effectEnabled to act only on a change. OnCreate has to run before the
 * fog is tinted, because DisableEffect restores the colour taken there.
 */
#include "game/runtime/UnderwaterEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::UnderwaterEffect, "UnderwaterEffect");

namespace game {

UnderwaterEffect* UnderwaterEffect::Instance() { return FindSceneInstance(instance); }

void UnderwaterEffect::OnCreate() {
    instance.Reset(this);
    noramalColor = engine::RenderSettings::Of(Owner().GetWorld()).fogColor;
}

engine::Camera* UnderwaterEffect::GameCamera() const {
    if (engine::Camera* camera = gameCamera.Live()) return camera;
    return engine::Camera::Main();
}

void UnderwaterEffect::OnFrame() {
    engine::Camera* camera = GameCamera();
    if (!camera) return;
    // The surface must be at least 0.1 above the camera: with water at 5, a camera at 4.8 is under
    // and one at 4.95 is not.
    if (depth >= camera->GetTransform().Position().y + 0.1f) {
        if (!effectEnabled) EnableEffect();
    } else {
        if (effectEnabled) DisableEffect();
        // With the height forgotten, the effect stays off until a new depth is set.
        depth = kNoWater;
    }
}

void UnderwaterEffect::EnableEffect() {
    effectEnabled = true;
    engine::RenderSettings& settings = engine::RenderSettings::Of(Owner().GetWorld());
    settings.fog = true;
    // FogStartDistance is used as the far end: its default of 20 gives fog from 5 to 20.
    settings.fogEndDistance = FogStartDistance;
    settings.fogStartDistance = FogStartDistance * 0.25f;
    settings.fogColor = FogColor;
    if (engine::Camera* camera = GameCamera()) {
        camera->ClearFlags = engine::CameraClear::SolidColor;
        camera->BackgroundColor = FogColor;
    }
}

void UnderwaterEffect::DisableEffect() {
    effectEnabled = false;
    engine::RenderSettings& settings = engine::RenderSettings::Of(Owner().GetWorld());
    settings.fog = false;
    settings.fogColor = noramalColor;
    QualityManager::ChangeFog(false);
    if (engine::Camera* camera = GameCamera()) camera->ClearFlags = engine::CameraClear::Skybox;
}

}  // namespace game
