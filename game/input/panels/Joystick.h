#pragma once
// The on-screen stick whose thumb stays within a ring around its base: the thumb's offset,
// shaped by a response curve, is written to one or two named virtual axes. A stick without
// StaticPosition jumps under the finger when pressed and writes from the first drag on.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    using AxisOption = game::AxisOption;

    bool DebugLog = false;
    int MovementRange = 100;
    engine::Ref<engine::SceneObject> Thumb, Base;
    bool StaticPosition = false;
    engine::Curve InputModefaer = engine::Curve::Linear(0, 0, 1, 1);
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    bool useX = false, useY = false;
    OnScreenAxis horizontalVirtualAxis, verticalVirtualAxis;
    engine::Ref<engine::Transform> _thumbTransform, _baseTransform;
    engine::Ref<engine::RectLayout> thumbRectTransform, baseRectTransform;
    engine::Vec3 thumbStartPosition{0.f}, baseStartPosition{0.f};

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAppFocus(bool) override { ResetJoyStick(); }
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override { UpdateVirtualAxes(CalcInput(e)); }
    void OnEndDrag(engine::PointerEvent&) override { ResetJoyStick(); }
    void OnPointerUp(engine::PointerEvent&) override { ResetJoyStick(); }

    // Puts the thumb under the touch, kept within MovementRange of the base; the offset
    // clamped to the range per axis (from the offset before the thumb was held back).
    engine::Vec3 CalcInput(const engine::PointerEvent& e);
    // The offset over MovementRange, shaped by InputModefaer, to the axes.
    void UpdateVirtualAxes(engine::Vec3 value);
    void ResetJoyStick();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &Joystick::DebugLog);
        v.Field("MovementRange", &Joystick::MovementRange);
        v.Field("Thumb", &Joystick::Thumb);
        v.Field("Base", &Joystick::Base);
        v.Field("StaticPosition", &Joystick::StaticPosition);
        v.Field("axesToUse", &Joystick::axesToUse);
        v.Field("horizontalAxisName", &Joystick::horizontalAxisName);
        v.Field("verticalAxisName", &Joystick::verticalAxisName);
    }

private:
    void RestoreStartPositions();
};

}  // namespace game
