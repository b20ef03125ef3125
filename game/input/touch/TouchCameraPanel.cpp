/*
 * Feeds the claimed finger's movement, scaled by Sensitivity, into a smoothing filter each frame
 * and keeps the result as the look axis, which is zero without a finger.
 */
#include "game/input/touch/TouchCameraPanel.h"

#include "engine/core/ComponentType.h"

namespace game {

void CameraPanel::GameUpdate() {
    DetectTouches();
    input = engine::Vec2(0.f);
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch) return;
    if (touch->Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    cameraFilter.AddSample(touch->DeltaPosition * Sensitivity);
    input = cameraFilter.GetValue();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraPanel, "CameraPanel");
