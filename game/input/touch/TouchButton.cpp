/*
 * Drives a button's state from the tracked touches. A touch that starts inside the rectangle
 * claims the button, the claimed finger then moves State along, and the finger's end, a drag or an
 * empty screen frees the claim. The groupHeld flag keeps OnTouchDown and OnTouchUp paired.
 */
#include "game/input/touch/TouchButton.h"

#include "engine/core/ComponentType.h"

namespace game {

void Button::Init(TouchProcessor* processor) {
    BaseControl::Init(processor);
    Side = ControlSide::Arbitrary;
    State = ButtonState::None;
}

void Button::DetectTouches() {
    const int active = ActiveTouchCount();
    for (int i = 0; i < active; ++i) {
        const SimTouch* t = TouchAt(i);
        if (!t || t->Status != TouchStatus::Start || !Contains(t->Position)) continue;
        pressed = Toggle ? !pressed : true;
        HoldGroup();
        State = ButtonState::Begin;
        TouchIndex = i;
        startTouch = t->Position;
    }

    const SimTouch* claimed = TouchAt(TouchIndex);
    if (claimed) {
        // In the frame of the press the status is still Start, which neither branch matches, so
        // State stays Begin.
        if (claimed->Status == TouchStatus::Stationary || claimed->Status == TouchStatus::Moving)
            State = ButtonState::Pressed;
        else if (claimed->Status == TouchStatus::End)
            State = ButtonState::End;
        // The limit is in squared pixels and must be exceeded: an offset of (3, 1) gives 10 and
        // keeps the press, (3, 2) gives 13 and drops it.
        if (InvalidateOnDrag &&
            engine::Vector::SqrMagnitude(claimed->Position - startTouch) > DragInvalidateSqrDistance) {
            // Released for good: the claim goes too, so the held finger cannot press it again.
            State = ButtonState::None;
            pressed = false;
            TouchIndex = -1;
            ReleaseGroup();
            return;
        }
    }

    const bool ended = claimed && (claimed->Status == TouchStatus::End || claimed->Status == TouchStatus::Invalid);
    if (ended || active == 0) {
        if (!claimed || (!HoldDrag && claimed->PressTime > HoldTimeout)) State = ButtonState::None;
        TouchIndex = -1;
        ReleaseGroup();
        if (!Toggle) pressed = false;
    }
}

void Button::HoldGroup() {
    // A new press while the group is still held must not call OnTouchDown again, since only one
    // OnTouchUp will follow.
    if (groupHeld) return;
    groupHeld = true;
    OnTouchDown();
}

void Button::ReleaseGroup() {
    if (!groupHeld) return;
    groupHeld = false;
    OnTouchUp();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Button, "Button");
