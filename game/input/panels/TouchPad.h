#pragma once
// An invisible swipe area: while a finger is down, its movement (by style) goes to one or two
// named virtual axes; in the Look style this frame's movement over the larger screen side.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class TouchPad : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    using AxisOption = game::AxisOption;
    using ControlStyle = game::ControlStyle;

    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    bool useX = false, useY = false;
    OnScreenAxis horizontalVirtualAxis, verticalVirtualAxis;
    bool dragging = false;
    engine::PointerEvent* pointerData = nullptr;
    engine::Vec3 onDownPosition{0.f};
    engine::Vec3 previousTouchPos{0.f};
    engine::Vec3 pointerDelta{0.f};
    float maxScreenSide = 0;
    engine::Vec3 lastInput{0.f};

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AxesToUse", &TouchPad::AxesToUse);
        v.Field("Sensitivity", &TouchPad::Sensitivity);
        v.Field("ControlType", &TouchPad::ControlType);
        v.Field("HorizontalAxisName", &TouchPad::HorizontalAxisName);
        v.Field("VerticalAxisName", &TouchPad::VerticalAxisName);
    }

private:
    void WriteAxes(engine::Vec3 value);
    // Back on, takes the press's record again if that finger is still down on this pad, and
    // lets go of it otherwise.
    void ResumeDrag();

    int dragPointerId = 0;
};

}  // namespace game
