/*
 * Drives the axes from pointer events, with no work per frame. CalcInput places the thumb and
 * returns its offset in local units, and UpdateVirtualAxes divides that by the range, shapes it
 * and writes it; between events nothing is written. Release, the end of a drag and a focus change
 * all return through ResetJoyStick.
 */
#include "game/input/panels/Joystick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

std::string VectorText(engine::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", double(v.x), double(v.y), double(v.z));
    return text;
}

}  // namespace

void Joystick::OnCreate() {
    // OnEnable moves the images to the positions recorded here, so this has to run before it.
    if (engine::SceneObject* thumb = Thumb.Get()) {
        _thumbTransform.Reset(&thumb->GetTransform());
        thumbRectTransform.Reset(thumb->GetComponent<engine::RectLayout>());
        thumbStartPosition = AnchoredPositionOf(*thumb);
    }
    if (engine::SceneObject* base = Base.Get()) {
        _baseTransform.Reset(&base->GetTransform());
        baseRectTransform.Reset(base->GetComponent<engine::RectLayout>());
        baseStartPosition = AnchoredPositionOf(*base);
    }
}

void Joystick::OnEnable() {
    useX = UsesX(axesToUse);
    useY = UsesY(axesToUse);
    if (useX) horizontalVirtualAxis.Create(horizontalAxisName);
    if (useY) verticalVirtualAxis.Create(verticalAxisName);
    RestoreStartPositions();
}

void Joystick::OnDisable() {
    // The zeros must be written before Remove, since an axis that is no longer held ignores
    // Update.
    horizontalVirtualAxis.Update(0);
    verticalVirtualAxis.Update(0);
    RestoreStartPositions();
    horizontalVirtualAxis.Remove();
    verticalVirtualAxis.Remove();
}

void Joystick::RestoreStartPositions() {
    if (engine::SceneObject* thumb = Thumb.Get()) SetAnchoredPositionOf(*thumb, thumbStartPosition);
    if (engine::SceneObject* base = Base.Get()) SetAnchoredPositionOf(*base, baseStartPosition);
}

void Joystick::ResetJoyStick() {
    RestoreStartPositions();
    // Zero passes through the curve like any other value, so the stick rests at 0 only when
    // InputModefaer gives 0 at 0, as the default line does.
    UpdateVirtualAxes(engine::Vec3(0.f));
}

void Joystick::OnPointerDown(engine::PointerEvent& e) {
    if (StaticPosition) {
        UpdateVirtualAxes(CalcInput(e));
        return;
    }
    const engine::Vec3 touch(e.position.x, e.position.y, 0.f);
    if (_thumbTransform) _thumbTransform->SetPosition(touch);
    if (_baseTransform) _baseTransform->SetPosition(touch);
}

engine::Vec3 Joystick::CalcInput(const engine::PointerEvent& e) {
    if (!_thumbTransform || !_baseTransform) return engine::Vec3(0.f);
    const float range = float(MovementRange);
    const engine::Vec3 basePos = _baseTransform->Position();
    _thumbTransform->SetPosition({useX ? e.position.x : basePos.x, useY ? e.position.y : basePos.y, 0.f});

    const engine::Vec3 baseLocal = _baseTransform->LocalPosition();
    const engine::Vec3 d = _thumbTransform->LocalPosition() - baseLocal;
    engine::Vec3 held = d;
    const float length = engine::Vector::Magnitude(d);
    // Only the image is held to the ring. With a range of 100, an offset of (300, 400) is 500 long
    // and puts the thumb at (60, 80) from the base, while the value returned below is (100, 100),
    // so a far diagonal drag gives full deflection on both axes. A range of 0 leaves the thumb on
    // the base.
    if (length > range) held = length > 0 && range > 0 ? d * (range / length) : engine::Vec3(0.f);
    _thumbTransform->SetLocalPosition(baseLocal + held);

    // A negative range would put the lower bound above the upper one, which std::clamp does not
    // allow.
    const float r = std::max(range, 0.f);
    return {std::clamp(d.x, -r, r), std::clamp(d.y, -r, r), 0.f};
}

void Joystick::UpdateVirtualAxes(engine::Vec3 value) {
    const float range = float(MovementRange);
    // A range below 1 has no deflection to measure against: such a stick writes 0.
    const engine::Vec3 raw = range >= 1 ? value / range : engine::Vec3(0.f);
    // The curve sees only the magnitude and the sign is put back afterwards, so it needs defining
    // from 0 to 1 only. At a range of 100, an offset of -50 becomes -0.5, is evaluated at 0.5 and
    // is written negated.
    const auto shape = [this](float v) {
        const float sign = v >= 0 ? 1.f : -1.f;
        return sign * InputModefaer.Evaluate(std::abs(v));
    };
    const engine::Vec3 shaped(shape(raw.x), shape(raw.y), 0.f);
    if (useX) horizontalVirtualAxis.Update(shaped.x);
    if (useY) verticalVirtualAxis.Update(shaped.y);
    if (DebugLog && GameManager::ShowDebugs) {
        engine::Log::Info(VectorText(value));
        engine::Log::Info(VectorText(raw) + " -> " + VectorText(shaped));
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Joystick, "Joystick");
