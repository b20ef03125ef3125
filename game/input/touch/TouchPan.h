#pragma once
// The touch-control host's pan: one finger that starts inside the rectangle (with a second
// finger optionally) drags the view. Moving frames add up to "operations"; a pan is reported
// once four have been seen, so a pinch is not mistaken for a pan.

#include "game/input/touch/ControlLayout.h"

namespace game {

class Pan : public BaseControl {
public:
    static constexpr int MaxOperations = 20;
    static constexpr float OperationDecayPeriod = 0.1f;  // one operation fades per period
    static constexpr float PinchTimeout = 1.f;          // seconds without a pan after a pinch

    engine::Vec2 PanPosition{0.f};
    float Sensitivity = 1;
    bool DoublePan = true;
    engine::Vec2 offset{0.f};
    engine::Vec2 start0{0.f}, start1{0.f};
    float negTimeout = 0;

    ControlType Type() const override { return ControlType::Pan; }
    void Init(TouchProcessor* processor) override;
    void DetectTouches() override;
    void GameUpdate() override;
    void Draw() override {}
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("Sensitivity", &Pan::Sensitivity);
        v.Field("DoublePan", &Pan::DoublePan);
    }

private:
    void TrackTwoFingers(const SimTouch& first, const SimTouch& second, float dt);
    float decayTimer = 0;
};

}  // namespace game
