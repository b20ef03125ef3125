#pragma once
// The look pad whose thumb and base follow the finger: in the Look style the finger's
// movement per frame turns the view, and a finger resting away from the base keeps turning at
// the stick rate. Writes one or two named virtual axes while it is held.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class JoyPad : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    using AxisOption = game::AxisOption;
    using ControlStyle = game::ControlStyle;

    int MovementRange = 100;
    engine::Ref<engine::SceneObject> Thumb, Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    bool useX = false, useY = false;
    OnScreenAxis horizontalVirtualAxis, verticalVirtualAxis;
    engine::Ref<engine::Transform> thumbTransform, baseTransform;
    engine::Ref<engine::RectLayout> thumbRectTransform, baseRectTransform;
    engine::Vec3 thumbStartPosition{0.f}, baseStartPosition{0.f};
    engine::Vec3 onDownPosition{0.f};
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    engine::Vec3 pointerDelta{0.f};
    engine::Vec3 previousTouchPos{0.f};
    bool UseJoy = true;
    float JoySensitivity = 1;
    float JoySensitivityLimit = 0;
    float Multipler = 1;
    bool UsePad = true;
    bool dragging = false;
    int id = -1;
    float maxScreenSide = 0;
    engine::PointerEvent* pointerData = nullptr;  // the press's record, kept current while down

    void OnCreate() override { InitializeComponents(); }
    void OnEnable() override;
    void OnStart() override { FirstActivation(); }
    void OnFrame() override;
    void OnDisable() override;
    void OnAppFocus(bool) override { ResetJoyPad(); }
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent&) override { ResetJoyPad(); }

    void ResetJoyPad();
    void ResetJoypadPosition();
    void InitializeComponents();
    // Records the thumb's world position as the press point when none was recorded yet.
    void FirstActivation();
    // The stick value of a thumb offset: per axis a dead zone of JoySensitivityLimit x
    // MovementRange, full deflection at MovementRange; zero for a limit outside [0, 1) or a
    // range below 1.
    engine::Vec3 GetJoyValue(engine::Vec3 localThumbPos) const;
    // The same shaping for one value, without the division by maxVal.
    static float ClampTwoSided(float subject, float maxVal, float minLimit);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MovementRange", &JoyPad::MovementRange);
        v.Field("Thumb", &JoyPad::Thumb);
        v.Field("Base", &JoyPad::Base);
        v.Field("AxesToUse", &JoyPad::AxesToUse);
        v.Field("HorizontalAxisName", &JoyPad::HorizontalAxisName);
        v.Field("VerticalAxisName", &JoyPad::VerticalAxisName);
        v.Field("PadControlStyle", &JoyPad::PadControlStyle);
        v.Field("UseJoy", &JoyPad::UseJoy);
        v.Field("JoySensitivity", &JoyPad::JoySensitivity);
        v.Field("JoySensitivityLimit", &JoyPad::JoySensitivityLimit);
        v.Field("Multipler", &JoyPad::Multipler);
        v.Field("UsePad", &JoyPad::UsePad);
    }

private:
    void WriteAxes(engine::Vec3 value);
    void RestoreStartPositions();
};

}  // namespace game
