/*
 * Turns a held finger's movement into values for up to two virtual axes. A press stores the
 * pointer record and the start position, each frame converts the latest position through PadValue
 * and writes the scaled result, and the release writes zero. OnEnable creates the axes and
 * OnDisable removes them, but the drag flag and the finger's id outlive a disable so that the drag
 * can go on.
 */
#include "game/input/panels/TouchPad.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceEvents.h"

namespace game {

void TouchPad::OnEnable() {
    useX = UsesX(AxesToUse);
    useY = UsesY(AxesToUse);
    if (useX) horizontalVirtualAxis.Create(HorizontalAxisName);
    if (useY) verticalVirtualAxis.Create(VerticalAxisName);
    maxScreenSide = float(std::max(engine::Screen::Width(), engine::Screen::Height()));
    if (dragging) ResumeDrag();
}

void TouchPad::OnDisable() {
    horizontalVirtualAxis.Remove();
    verticalVirtualAxis.Remove();
    // Switched off, the pad hears no release, and a lifted finger's record goes: only the
    // finger's id is kept.
    pointerData = nullptr;
}

void TouchPad::ResumeDrag() {
    engine::PointerEvent* record = engine::InterfaceEvents::Of(Owner().GetWorld()).Pointer(dragPointerId);
    // The id alone is not enough: the same pointer may by now be pressing another element.
    if (record && record->pressed && record->pressTarget.Get() == &Owner()) {
        pointerData = record;
        return;
    }
    dragging = false;
}

void TouchPad::OnPointerDown(engine::PointerEvent& e) {
    dragging = true;
    pointerData = &e;
    dragPointerId = e.pointerId;
    // Both positions start at the press point, so movement is not measured from where an earlier
    // touch ended.
    if (ControlType != ControlStyle::Absolute) onDownPosition = previousTouchPos = {e.position.x, e.position.y, 0.f};
}

void TouchPad::OnPointerUp(engine::PointerEvent&) {
    dragging = false;
    pointerData = nullptr;
    WriteAxes(engine::Vec3(0.f));
}

void TouchPad::OnFrame() {
    if (!dragging) return;
    if (pointerData) lastInput = {pointerData->position.x, pointerData->position.y, 0.f};
    const engine::Vec3 input = lastInput;
    const engine::Vec3 value = PadValue(ControlType, input, previousTouchPos, onDownPosition, maxScreenSide);
    pointerDelta = value;
    previousTouchPos = input;
    WriteAxes(value * Sensitivity);
}

void TouchPad::WriteAxes(engine::Vec3 value) {
    if (useX) horizontalVirtualAxis.Update(value.x);
    if (useY) verticalVirtualAxis.Update(value.y);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::TouchPad, "TouchPad");
