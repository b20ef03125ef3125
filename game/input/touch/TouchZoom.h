#pragma once
// The touch-control host's pinch zoom: the change of the smoothed distance between its two
// fingers, per frame.

#include "game/input/touch/ControlLayout.h"
#include "game/input/touch/TwoFingerControl.h"

namespace game {

class Zoom : public TwoFingerControl {
public:
    float ZoomDelta = 0;
    float Sensitivity = 1;
    bool ReverseZoom = false;
    float lastDistance = 0;

    ControlType Type() const override { return ControlType::Zoom; }
    void Draw() override {}
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("Sensitivity", &Zoom::Sensitivity);
        v.Field("ReverseZoom", &Zoom::ReverseZoom);
    }

protected:
    void ResetControl() override;
    void OnBothClaimed(const SimTouch& first, const SimTouch& second) override;
    void OnTwoFingers(const SimTouch& first, const SimTouch& second) override;
};

}  // namespace game
