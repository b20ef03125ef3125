/*
 * OnCreate finds the canvas and OnFrame clears its camera, every frame because one may be assigned
 * again at any time.
 */
#include "game/shell/effects/ScreenSpaceCamera.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(game::ScreenSpaceCamera, "ScreenSpaceCamera");

namespace game {

void ScreenSpaceCamera::OnCreate() {
    // A canvas already linked is kept; otherwise the one on the same object is taken.
    if (!canv.Get()) canv.Reset(GetComponent<engine::Canvas>());
}

void ScreenSpaceCamera::OnFrame() {
    if (engine::Canvas* canvas = canv.Get(); canvas && canvas->WorldCamera.Get()) canvas->WorldCamera.Reset(nullptr);
}

}  // namespace game
