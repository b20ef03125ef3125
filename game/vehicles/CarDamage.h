#pragma once
// The damage side of a car. For now only what the vehicle camera reads: whether the car is a
// bus, and the extra camera target offset a bus asks for.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class CarDamage : public engine::Component {
public:
    bool bus = false;
    engine::Vec3 camOffset{0.f};

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("bus", &CarDamage::bus);
        v.Field("camOffset", &CarDamage::camOffset);
    }
};

}  // namespace game
