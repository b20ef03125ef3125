#include "game/shell/map/TouchPadForUserMark.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/shell/MiniMap.h"

ENGINE_REGISTER_COMPONENT(game::TouchPadForUserMark, "TouchPadForUserMark");

namespace game {

namespace {
// Where pointer `id` is now: its finger, or the mouse for the mouse pointer.
bool PointerPosition(int id, engine::Vec2& at) {
    const engine::InputSystem& input = engine::InputSystem::Current();
    if (id < 0) {
        at = engine::Input::MousePosition();
        return true;
    }
    if (const engine::Touch* touch = input.FindTouch(id)) {
        at = touch->position;
        return true;
    }
    return false;
}
}  // namespace

MiniMap* TouchPadForUserMark::Map() {
    if (!miniMap) miniMap.Reset(MiniMap::Instance());
    return miniMap.Get();
}

engine::Vec3 TouchPadForUserMark::MapOffset(const engine::Vec2& p) {
    MiniMap* map = Map();
    engine::RectLayout* rect = MainRect.Get();
    const engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    if (!rect || !camera) return engine::Vec3(0.f);
    const engine::Vec3 at = rect->GetTransform().Position();
    const engine::Vec2 size = rect->Size();
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    if (size.x <= 0.f || size.y <= 0.f || w <= 0.f || h <= 0.f) return engine::Vec3(0.f);
    const float span = 2.f * camera->OrthographicSize;
    return {(p.x - at.x) * (span / size.x / (w / resolutionIdeal.x)), 0.f, (p.y - at.y) * (span / size.y / (h / resolutionIdeal.y))};
}

void TouchPadForUserMark::OnPointerDown(engine::PointerEvent& e) {
    pointerId = e.pointerId;
    lastPointerPosition = e.position;
    lastMarkPosition = MapOffset(e.position);
    touchTimer = 0;
    touching = true;
}

void TouchPadForUserMark::OnPointerUp(engine::PointerEvent& e) {
    touching = false;
    if (MiniMap* map = Map()) map->MarkOnClick(MapOffset(e.position));
}

void TouchPadForUserMark::OnFrame() {
    if (!touching) return;
    engine::Vec2 now = lastPointerPosition;
    if (!PointerPosition(pointerId, now) || glm::distance(now, lastPointerPosition) > MaxDriftPixels) {
        touching = false;
        return;
    }
    ++touchTimer;
    if (float(touchTimer) < std::round(TouchTime / TimerStep)) return;
    touching = false;
    if (MiniMap* map = Map()) map->LocateUserMark(lastMarkPosition);
}

}  // namespace game
