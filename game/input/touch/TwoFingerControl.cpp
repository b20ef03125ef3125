/*
 * Claims two fingers for a gesture and hands them to the derived control's OnTwoFingers on each
 * update until one of them ends or fewer than two touches are left. Either way the virtual
 * ResetControl runs, which lets the derived control clear its output.
 */
#include "game/input/touch/TwoFingerControl.h"

namespace game {

void TwoFingerControl::Init(TouchProcessor* processor) {
    BaseControl::Init(processor);
    Side = ControlSide::Arbitrary;
    Priority = 2;
}

void TwoFingerControl::ResetControl() {
    Active = false;
    TouchIndex = TouchIndexAux = -1;
}

void TwoFingerControl::DetectTouches() {
    const int active = ActiveTouchCount();
    if (active < 2) {
        // Runs on every update with fewer than two touches, so an override must bear being
        // repeated.
        ResetControl();
        return;
    }
    if (!Active) {
        for (int i = 0; i < active; ++i) {
            const SimTouch* t = TouchAt(i);
            if (!t || t->Status != TouchStatus::Start || !Contains(t->Position)) continue;
            if (i == TouchIndex || i == TouchIndexAux) continue;
            if (TouchIndex == -1) {
                TouchIndex = i;
            } else if (TouchIndexAux == -1) {
                TouchIndexAux = i;
                // Comes before the gesture's first OnTwoFingers, so a derived control can set its
                // starting values here.
                OnBothClaimed(*TouchAt(TouchIndex), *t);
            }
        }
        Active = TouchIndex != -1 && TouchIndexAux != -1;
        if (!Active) return;
    }
    const SimTouch* first = TouchAt(TouchIndex);
    const SimTouch* second = TouchAt(TouchIndexAux);
    const auto valid = [](const SimTouch* t) { return t && t->Status != TouchStatus::Invalid && t->Status != TouchStatus::End; };
    if (!valid(first) || !valid(second)) {
        ResetControl();
        return;
    }
    OnTwoFingers(*first, *second);
}

}  // namespace game
