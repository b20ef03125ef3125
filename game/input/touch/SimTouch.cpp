/*
 * Turns the engine's touch data into a status and movement record for each tracked finger.
 * ScanInput looks up each finger by its id and passes the result, or null, to UpdateTouchInput, so
 * it has to run before the statuses are read in a frame. TouchProcessor's count takes in a finger
 * in its End frame too.
 */
#include "game/input/touch/SimTouch.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace game {

void SimTouch::UpdateTouchInput(const engine::Touch* touch, float frameTime) {
    if (!touch) {
        if (Status == TouchStatus::End) Status = TouchStatus::Invalid;
        else if (Status != TouchStatus::Invalid) Status = TouchStatus::End;
        return;
    }
    DeltaPosition = touch->position - lastPosition;
    DeltaTime = touch->deltaTime;
    Position = touch->position;
    TapCount = touch->tapCount;
    switch (touch->phase) {
        case engine::TouchPhase::Began:
            StartPosition = lastPosition = touch->position;
            // The difference taken above reaches back to the previous press, so a new press starts
            // with none.
            DeltaPosition = engine::Vec2(0.f);
            PressTime = 0;
            Status = TouchStatus::Start;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Status = TouchStatus::Stationary;
            // lastPosition moves only past the threshold, so slow drift adds up: at 0.3 pixels a
            // frame, the first frame is Stationary and the second, at 0.6, is Moving.
            if (engine::Vector::Magnitude(DeltaPosition) > MoveThreshold) {
                Status = TouchStatus::Moving;
                lastPosition = touch->position;
            }
            PressTime += frameTime;
            break;
        case engine::TouchPhase::Ended: Status = TouchStatus::End; break;
        case engine::TouchPhase::Canceled: Status = TouchStatus::Invalid; break;
    }
}

TouchProcessor::TouchProcessor(int count) {
    for (int i = 0; i < count; ++i) touches.emplace_back(i);
}

void TouchProcessor::ScanInput() {
    const engine::InputSystem& input = engine::InputSystem::Current();
    const float frameTime = engine::Time::DeltaTime();
    for (SimTouch& t : touches) t.UpdateTouchInput(input.FindTouch(t.FingerId), frameTime);
}

int TouchProcessor::GetActiveTouchCount() const {
    int count = 0;
    for (const SimTouch& t : touches)
        if (t.Status != TouchStatus::Invalid) ++count;
    return count;
}

}  // namespace game
