/*
 * Aims the camera at cameraTarget after the base Init and looks up the EmptyConfig, which happens
 * even when there is no live camera.
 */
#include "game/camera/modes/EmptyCameraMode.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/config/EmptyConfig.h"

namespace game {

void EmptyCameraMode::Init() {
    CameraMode::Init();
    if (engine::Camera* cam = camera.Live()) cam->GetTransform().LookAt(cameraTarget);
    FindConfig<EmptyConfig>();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::EmptyCameraMode, "EmptyCameraMode");
