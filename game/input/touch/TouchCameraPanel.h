#pragma once
// The touch-control host's camera look panel: the claimed finger's movement per frame, scaled
// and smoothed.

#include "game/input/touch/ControlLayout.h"
#include "game/input/InputFilter.h"

namespace game {

class CameraPanel : public BaseControl {
public:
    engine::Vec2 Sensitivity{0.5f, 0.5f};
    InputFilter cameraFilter{10, 0.5f};
    engine::Vec2 input{0.f};

    ControlType Type() const override { return ControlType::CameraPanel; }
    void GameUpdate() override;
    void Draw() override {}
    engine::Vec2 GetInputAxis() const override { return input; }
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("Sensitivity", &CameraPanel::Sensitivity);
    }
};

}  // namespace game
