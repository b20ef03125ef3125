/*
 * Turns the changing distance between two fingers into a smoothed zoom step. OnBothClaimed stores
 * the starting distance, and OnTwoFingers moves it toward the measured one and reports the amount
 * moved as ZoomDelta.
 */
#include "game/input/TouchZoom.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/runtime/SaveCodec.h"

namespace game {

void Zoom::ResetControl() {
    TwoFingerControl::ResetControl();
    ZoomDelta = 0;
    lastDistance = 0;
}

void Zoom::OnBothClaimed(const SimTouch& first, const SimTouch& second) {
    lastDistance = engine::Vector::Magnitude(second.Position - first.Position);
}

void Zoom::OnTwoFingers(const SimTouch& first, const SimTouch& second) {
    const float distance = engine::Vector::Magnitude(second.Position - first.Position);
    const float previous = lastDistance;
    // At 0.02 s per frame the factor is 0.2: from 200 toward a measured 250 gives 210, so
    // ZoomDelta is -0.1 times Sensitivity. The clamp stops frames longer than 0.1 s from
    // overshooting.
    const float smoothed = previous + (distance - previous) * std::clamp(10.f * engine::Time::DeltaTime(), 0.f, 1.f);
    lastDistance = smoothed;
    // Zero means there is no earlier distance to compare with, so no zoom is reported.
    if (previous > 0) {
        ZoomDelta = (previous - smoothed) * 0.01f * Sensitivity;
        if (ReverseZoom) ZoomDelta = -ZoomDelta;
    } else {
        ZoomDelta = 0;
    }
}

ControlValues Zoom::SerializeJSON() const {
    ControlValues out = BaseControl::SerializeJSON();
    out["Sensitivity"] = BoxValue(Sensitivity);
    out["ReverseZoom"] = BoxValue(ReverseZoom);
    return out;
}

void Zoom::DeserializeJSON(const ControlValues& v) {
    BaseControl::DeserializeJSON(v);
    Sensitivity = ReadControlValue(v, "Sensitivity", Sensitivity);
    ReverseZoom = ReadControlValue(v, "ReverseZoom", ReverseZoom);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Zoom, "Zoom");
