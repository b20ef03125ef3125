#pragma once
// The wheels of a car that the steering turns (the front pair as a rule).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

namespace game {

class SteeringWheels : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelCollider>> Wheels;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Wheels", &SteeringWheels::Wheels);
    }
};

}  // namespace game
