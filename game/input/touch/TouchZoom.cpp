/*
 * Reports how much the smoothed distance between two fingers changed this frame, with ReverseZoom
 * flipping the sign.
 */
#include "game/input/touch/TouchZoom.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

void Zoom::ResetControl() {
    TwoFingerControl::ResetControl();
    ZoomDelta = 0;
    lastDistance = 0;
}

void Zoom::OnBothClaimed(const SimTouch& first, const SimTouch& second) {
    // Starting from the real distance makes the first frame's change zero.
    lastDistance = engine::Vector::Magnitude(second.Position - first.Position);
}

void Zoom::OnTwoFingers(const SimTouch& first, const SimTouch& second) {
    const float distance = engine::Vector::Magnitude(second.Position - first.Position);
    const float previous = lastDistance;
    const float smoothed = previous + (distance - previous) * std::clamp(10.f * engine::Time::DeltaTime(), 0.f, 1.f);
    lastDistance = smoothed;
    if (previous > 0) {
        // From 100 pixels to 150 at a frame time of 0.02 s, smoothed is 110 and ZoomDelta is -0.1
        // at Sensitivity 1.
        ZoomDelta = (previous - smoothed) * 0.01f * Sensitivity;
        if (ReverseZoom) ZoomDelta = -ZoomDelta;
    } else {
        ZoomDelta = 0;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Zoom, "Zoom");
