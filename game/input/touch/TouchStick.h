#pragma once
// The touch-control host's stick: the claimed finger's offset from where it went down, with
// a quadratic response, full deflection at the ring's inner radius.

#include <string>

#include "game/input/touch/ControlLayout.h"

namespace game {

class Stick : public BaseControl {
public:
    float CircleSize = 160;
    float HitSize = 32;
    float Sensitivity = 1;  // below 1 the offset is turned toward screen-up by 1 - Sensitivity
    std::string MoveControlsCircle, MoveControlsHit;  // image names under "MobileResources/"
    bool pressed = false;
    engine::Vec2 input{0.f};

    ControlType Type() const override { return ControlType::Stick; }
    void GameUpdate() override;
    void Draw() override {}
    engine::Vec2 GetInputAxis() const override { return input; }
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("CircleSize", &Stick::CircleSize);
        v.Field("HitSize", &Stick::HitSize);
        v.Field("Sensitivity", &Stick::Sensitivity);
        v.Field("MoveControlsCircle", &Stick::MoveControlsCircle);
        v.Field("MoveControlsHit", &Stick::MoveControlsHit);
    }
};

}  // namespace game
