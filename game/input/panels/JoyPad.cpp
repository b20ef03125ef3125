/*
 * Turns a held press into virtual axis values once per frame. OnPointerDown keeps a pointer to the
 * press's record and moves thumb and base to the touch; OnFrame then reads the current point
 * through that pointer, pulls the base after the thumb and derives a value from the finger's
 * movement, the thumb's offset or both. The transforms come from InitializeComponents and the axes
 * from OnEnable, so both have to run before a press has any effect on the axes. Release, a focus
 * change and disabling all end in ResetJoyPad.
 */
#include "game/input/panels/JoyPad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

namespace {

engine::Vec3 Flat(engine::Vec2 p) { return {p.x, p.y, 0.f}; }

engine::Vec3 LocalOf(const engine::Ref<engine::Transform>& t) {
    return t ? t->LocalPosition() : engine::Vec3(0.f);
}

}  // namespace

void JoyPad::InitializeComponents() {
    // Once both layouts are known a repeated call does nothing, which keeps the start positions
    // from being recorded again after the images have moved.
    if (thumbRectTransform && baseRectTransform) return;
    engine::SceneObject* thumb = Thumb.Get();
    engine::SceneObject* base = Base.Get();
    if (!thumb || !base) return;
    thumbTransform.Reset(&thumb->GetTransform());
    baseTransform.Reset(&base->GetTransform());
    thumbRectTransform.Reset(thumb->GetComponent<engine::RectLayout>());
    baseRectTransform.Reset(base->GetComponent<engine::RectLayout>());
    thumbStartPosition = AnchoredPositionOf(*thumb);
    baseStartPosition = AnchoredPositionOf(*base);
}

void JoyPad::FirstActivation() {
    // A zero onDownPosition counts as not yet recorded, so of several callers the first one sets
    // it and a point from a real press is kept.
    if (onDownPosition != engine::Vec3(0.f) || !thumbTransform) return;
    onDownPosition = previousTouchPos = thumbTransform->Position();
}

void JoyPad::OnEnable() {
    useX = UsesX(AxesToUse);
    useY = UsesY(AxesToUse);
    if (useX) horizontalVirtualAxis.Create(HorizontalAxisName);
    if (useY) verticalVirtualAxis.Create(VerticalAxisName);
    maxScreenSide = float(std::max(engine::Screen::Width(), engine::Screen::Height()));
}

void JoyPad::OnDisable() {
    // The reset has to come first: it writes 0 through the axes while they are still held, and
    // after Remove an Update writes nothing.
    ResetJoyPad();
    horizontalVirtualAxis.Remove();
    verticalVirtualAxis.Remove();
}

void JoyPad::RestoreStartPositions() {
    if (engine::SceneObject* thumb = Thumb.Get()) SetAnchoredPositionOf(*thumb, thumbStartPosition);
    if (engine::SceneObject* base = Base.Get()) SetAnchoredPositionOf(*base, baseStartPosition);
}

void JoyPad::ResetJoyPad() {
    pointerData = nullptr;
    RestoreStartPositions();
    dragging = false;
    id = -1;
    horizontalVirtualAxis.Update(0);
    verticalVirtualAxis.Update(0);
}

void JoyPad::ResetJoypadPosition() {
    InitializeComponents();
    RestoreStartPositions();
}

void JoyPad::OnPointerDown(engine::PointerEvent& e) {
    pointerData = &e;
    const engine::Vec3 touch = Flat(e.position);
    if (thumbTransform) thumbTransform->SetPosition(touch);
    if (baseTransform) baseTransform->SetPosition(touch);
    dragging = true;
    id = e.pointerId;
    // In the Absolute style the point recorded by FirstActivation stays the origin of the
    // direction. The other styles start again from the touch, so the first frame does not count
    // the jump from the last press as movement.
    if (PadControlStyle != ControlStyle::Absolute) onDownPosition = previousTouchPos = touch;
}

float JoyPad::ClampTwoSided(float subject, float maxVal, float minLimit) {
    if (minLimit >= 1 || maxVal <= 0 || minLimit < 0) return 0;
    const float sign = subject >= 0 ? 1.f : -1.f;
    // The dead zone is cut off and the rest stretched back to the full span. With maxVal 100 and
    // minLimit 0.2, a subject of 60 gives (60 - 20) / 0.8 = 50, 20 gives 0, and 100 or more gives
    // 100; the sign is put back last.
    return sign * std::clamp(std::abs(subject) - minLimit * maxVal, 0.f, (1 - minLimit) * maxVal) / (1 - minLimit);
}

engine::Vec3 JoyPad::GetJoyValue(engine::Vec3 p) const {
    const float limit = JoySensitivityLimit;
    const float range = float(MovementRange);
    if (limit >= 1 || limit < 0 || range < 1) return engine::Vec3(0.f);
    return {ClampTwoSided(p.x, range, limit) / range, ClampTwoSided(p.y, range, limit) / range, 0.f};
}

void JoyPad::OnFrame() {
    if (!dragging || (!UseJoy && !UsePad) || !thumbTransform || !baseTransform) return;
    const float range = float(MovementRange);

    const engine::Vec3 input = pointerData ? Flat(pointerData->position) : onDownPosition;
    const engine::Vec3 basePos = baseTransform->Position();
    // On an axis this pad does not use, the thumb takes the base's coordinate.
    thumbTransform->SetPosition({useX ? input.x : basePos.x, useY ? input.y : basePos.y, 0.f});

    const engine::Vec3 thumbLocal = LocalOf(thumbTransform);
    const engine::Vec3 baseLocal = LocalOf(baseTransform);
    const engine::Vec3 d = thumbLocal - baseLocal;

    // The base follows the thumb within the range, and stays inside the screen.
    engine::Vec3 offset = baseLocal - thumbLocal;
    const float length = engine::Vector::Magnitude(offset);
    // With a range of 100 and an offset 250 long, the factor 0.4 leaves the base 100 away from the
    // thumb, on the side it came from.
    if (length > range && length > 0) offset *= range / length;
    engine::Vec3 newBase = thumbLocal + offset;
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    // Local x runs negative here: at width 1920 and range 100 the base stays within -1820 and
    // -100, and at height 1080 its y within 100 and 980. The inner min and max keep the lower
    // bound from passing the upper one on a screen narrower than two ranges, which std::clamp
    // requires.
    newBase.x = std::clamp(newBase.x, std::min(-(width - range), -range), -range);
    newBase.y = std::clamp(newBase.y, range, std::max(height - range, range));
    newBase.z = baseLocal.z;
    baseTransform->SetLocalPosition(newBase);

    if (UsePad) {
        // The movement has to be taken before previousTouchPos advances, or it would be zero. The
        // stick value uses d, the offset from before the base was pulled along.
        pointerDelta = PadValue(PadControlStyle, input, previousTouchPos, onDownPosition, maxScreenSide);
        previousTouchPos = input;
        if (UseJoy && pointerDelta == engine::Vec3(0.f)) pointerDelta = GetJoyValue(d) * JoySensitivity;
    } else {
        pointerDelta = GetJoyValue(d) * JoySensitivity;
    }
    WriteAxes(pointerDelta * Multipler);
}

void JoyPad::WriteAxes(engine::Vec3 value) {
    if (useX) horizontalVirtualAxis.Update(value.x);
    if (useY) verticalVirtualAxis.Update(value.y);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::JoyPad, "JoyPad");
