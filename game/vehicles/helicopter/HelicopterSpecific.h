#pragma once
// The helicopter's model data: the cabin's animator and how long the pilot's exit animation
// takes, after which the flight controller lets go of the helicopter.

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

class HelicopterSpecific : public VehicleSpecific {
public:
    engine::Ref<engine::Animator> CabinAnimator;
    float GetOutAnimationTime = 1.f;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleSpecific::DescribeFields(v);
        v.Field("CabinAnimator", &HelicopterSpecific::CabinAnimator);
        v.Field("GetOutAnimationTime", &HelicopterSpecific::GetOutAnimationTime);
    }
};

}  // namespace game
