#pragma once
// What the pinch zoom and the twist rotation share: two fingers that start inside the
// control's rectangle are claimed as its first and second finger; fewer than two touches on
// the screen release both.

#include "game/input/touch/BaseControl.h"

namespace game {

class TwoFingerControl : public BaseControl {
public:
    void Init(TouchProcessor* processor) override;
    void DetectTouches() override;

protected:
    // Both claims free, Active off and the control's own output cleared.
    virtual void ResetControl();
    // A second finger was claimed.
    virtual void OnBothClaimed(const SimTouch& first, const SimTouch& second) { (void)first, (void)second; }
    // Each frame while both claimed fingers are on the screen.
    virtual void OnTwoFingers(const SimTouch& first, const SimTouch& second) = 0;
};

}  // namespace game
