#pragma once
// The touch-control host's twist rotation: the turn of the line between its two fingers, per
// frame.

#include "game/input/touch/ControlLayout.h"
#include "game/input/touch/TwoFingerControl.h"

namespace game {

class Rotate : public TwoFingerControl {
public:
    float RotateAngle = 0;
    float Sensitivity = 1;
    engine::Vec2 lastVector{0.f};

    ControlType Type() const override { return ControlType::Rotate; }
    void Draw() override {}
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("Sensitivity", &Rotate::Sensitivity);
    }

protected:
    void ResetControl() override;
    void OnTwoFingers(const SimTouch& first, const SimTouch& second) override;

private:
    bool hasLastVector = false;
};

}  // namespace game
