#pragma once
// The ridden animal's own walk: while the hub has it switched on (from mounting until a
// moment after dismounting), the driving axes move the animal: "Vertical" forward and back
// at up to `Speed` metres a second, "Horizontal" turns it at up to `TurnSpeed` degrees a
// second (the other way when backing). Its body keeps falling as it would. Switched off, the
// animal stops where it is.

#include "engine/core/Component.h"

namespace game {

class AnimalRideInput : public engine::Component {
public:
    float Speed = 6.f;
    float TurnSpeed = 90.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Speed", &AnimalRideInput::Speed);
        v.Field("TurnSpeed", &AnimalRideInput::TurnSpeed);
    }

    void OnPhysicsStep() override;
    void OnDisable() override;
};

}  // namespace game
