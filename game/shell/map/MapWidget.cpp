/*
 * Switches one map camera between a corner view and a full-screen view, and keeps it placed in
 * each frame. The mode lives in the map's IsFullScreen flag, which SetFullScreen writes and
 * AfterFrame reads. Without a map or its camera, both do nothing.
 */
#include "game/shell/map/MapWidget.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "game/shell/MiniMap.h"

ENGINE_REGISTER_COMPONENT(game::MapWidget, "MapWidget");

namespace game {

namespace {
// Straight down, north up: the map's +Z runs up the screen.
glm::quat LookingDown() { return glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)); }
}  // namespace

MiniMap* MapWidget::TheMap() {
    if (!Map) Map.Reset(MiniMap::Instance());
    return Map.Get();
}

void MapWidget::OnStart() {
    // Applies the flag the map already holds, so that viewport, camera size and panel match it
    // from the start.
    if (MiniMap* map = TheMap()) SetFullScreen(map->IsFullScreen);
}

void MapWidget::SetFullScreen(bool full) {
    MiniMap* map = TheMap();
    engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    if (!camera) return;
    map->IsFullScreen = full;
    camera->ViewportRect = full ? engine::Rect{0.f, 0.f, 1.f, 1.f} : MiniMapRect;
    camera->OrthographicSize = full ? map->FullMapOrthographicSize : map->MiniMapOrthographicSize;
    // The way back needs no placing here, because AfterFrame puts the camera over the target
    // again.
    if (full) {
        // The full map opens over where the mini-map looked.
        if (const engine::SceneObject* target = map->Target.Get()) {
            const glm::vec3 at = target->GetTransform().Position();
            camera->GetTransform().SetPositionAndRotation({at.x, at.y + CameraHeight, at.z}, LookingDown());
        }
    }
    if (engine::SceneObject* panel = FullMapPanel.Get(); panel && panel->ActiveSelf() != full) panel->SetActive(full);
}

void MapWidget::ToggleFullScreen() {
    if (MiniMap* map = TheMap()) SetFullScreen(!map->IsFullScreen);
}

void MapWidget::AfterFrame() {
    MiniMap* map = TheMap();
    engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    if (!camera) return;
    // The full map's own control moves the camera from here on; following the target as well would
    // undo its panning every frame.
    if (map->IsFullScreen) {
        map->FullMapControll();
        return;
    }
    const engine::SceneObject* target = map->Target.Get();
    if (!target) return;
    const glm::vec3 at = target->GetTransform().Position();
    // With the target at (10, 2, 5) and a CameraHeight of 300, the camera sits at (10, 302, 5).
    camera->GetTransform().SetPositionAndRotation({at.x, at.y + CameraHeight, at.z}, LookingDown());
}

}  // namespace game
