/*
 * Turns the drag of one claimed touch into a smoothed movement in `input`, and adds its
 * sensitivity to the saved control values. Each frame it tries to claim a touch before reading it.
 */
#include "game/input/TouchCameraPanel.h"

#include "engine/core/ComponentType.h"
#include "game/runtime/SaveCodec.h"

namespace game {

void CameraPanel::GameUpdate() {
    DetectTouches();
    // Cleared before the early returns, so a frame without a usable touch reports no movement.
    input = engine::Vec2(0.f);
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch) return;
    // Giving up the index lets DetectTouches claim another touch on the next frame, even while
    // other fingers stay down.
    if (touch->Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    cameraFilter.AddSample(touch->DeltaPosition * Sensitivity);
    input = cameraFilter.GetValue();
}

ControlValues CameraPanel::SerializeJSON() const {
    ControlValues out = BaseControl::SerializeJSON();
    out["SensitivityX"] = BoxValue(Sensitivity.x);
    out["SensitivityY"] = BoxValue(Sensitivity.y);
    return out;
}

void CameraPanel::DeserializeJSON(const ControlValues& v) {
    BaseControl::DeserializeJSON(v);
    Sensitivity.x = ReadControlValue(v, "SensitivityX", Sensitivity.x);
    Sensitivity.y = ReadControlValue(v, "SensitivityY", Sensitivity.y);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraPanel, "CameraPanel");
