#pragma once
// The pinch zoom of the full map: while the player presses its area with exactly two fingers,
// the virtual axis `AxisName` carries how much nearer the fingers came this frame, in pixels
// (negative as they spread); otherwise it reads 0.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class ZoomPinch : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    std::string AxisName = "MapZoom";
    bool touching = false;
    OnScreenAxis zoomAxis;
    float deltaMagnitudeDiff = 0.f;

    void OnEnable() override { zoomAxis.Create(AxisName); }
    void OnDisable() override {
        zoomAxis.Remove();
        touching = false;
    }
    void OnPointerDown(engine::PointerEvent&) override { touching = true; }
    void OnPointerUp(engine::PointerEvent&) override { touching = false; }
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AxisName", &ZoomPinch::AxisName);
    }
};

}  // namespace game
