/*
 * Turns presses on the full map's touch area into map offsets: a long, steady hold places the
 * user's mark, and a release is reported as a click. OnPointerDown records the press, OnFrame
 * times it and OnPointerUp ends it.
 */
#include "game/shell/map/TouchPadForUserMark.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "game/shell/MiniMap.h"

ENGINE_REGISTER_COMPONENT(game::TouchPadForUserMark, "TouchPadForUserMark");

namespace game {

MiniMap* TouchPadForUserMark::Map() {
    if (!miniMap) miniMap.Reset(MiniMap::Instance());
    return miniMap.Get();
}

engine::Vec3 TouchPadForUserMark::MapOffset(const engine::Vec2& p) {
    MiniMap* map = Map();
    engine::RectLayout* rect = MainRect.Get();
    const engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    // A missing rectangle or camera gives a zero offset, as do the empty sizes checked below,
    // which would otherwise be divided by.
    if (!rect || !camera) return engine::Vec3(0.f);
    const engine::Vec3 at = rect->GetTransform().Position();
    const engine::Vec2 size = rect->Size();
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    if (size.x <= 0.f || size.y <= 0.f || w <= 0.f || h <= 0.f) return engine::Vec3(0.f);
    const float span = 2.f * camera->OrthographicSize;
    // With a camera size of 100, a rectangle 400 wide and a screen twice the ideal width, one
    // pixel is 200 / 400 / 2 = 0.25 units, so 40 pixels right of the rectangle's position gives
    // 10. Screen height maps to z.
    return {(p.x - at.x) * (span / size.x / (w / resolutionIdeal.x)), 0.f, (p.y - at.y) * (span / size.y / (h / resolutionIdeal.y))};
}

void TouchPadForUserMark::OnPointerDown(engine::PointerEvent& e) {
    pressed = &e;
    lastPointerPosition = e.position;
    lastMarkPosition = MapOffset(e.position);
    touchTimer = 0;
    touching = true;
}

void TouchPadForUserMark::OnPointerUp(engine::PointerEvent& e) {
    touching = false;
    pressed = nullptr;
    if (MiniMap* map = Map()) map->MarkOnClick(MapOffset(e.position));
}

void TouchPadForUserMark::OnFrame() {
    if (!touching) return;
    // The stored event is read again each frame, so it must stay alive until the release. Drifting
    // too far ends the hold.
    if (!pressed || !pressed->pressed || glm::distance(pressed->position, lastPointerPosition) > MaxDriftPixels) {
        touching = false;
        return;
    }
    ++touchTimer;
    // The hold is counted in frames: a TouchTime of 1 with a TimerStep of 0.02 needs 50.
    if (float(touchTimer) < std::round(TouchTime / TimerStep)) return;
    // Cleared before the mark is placed, so one hold places one mark.
    touching = false;
    if (MiniMap* map = Map()) map->LocateUserMark(lastMarkPosition);
}

}  // namespace game
