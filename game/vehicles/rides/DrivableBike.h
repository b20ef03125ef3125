#pragma once
// A bicycle: reports the `Bicycle` kind; its own animator poses the rider, whose rig is held
// under the bike's `metarig` while he rides. While ridden its trigger and any hard impact
// throw him off; it plays no collision sounds and deals and takes no collision damage.

#include "engine/animation/Animator.h"
#include "game/vehicles/rides/BikeLikeVehicle.h"

namespace game {

class DrivableBike : public BikeLikeVehicle {
public:
    // Where the rider's rig is held while he mounts.
    engine::Ref<engine::Transform> sitPos;

    // The first animator among the bike's children, looked up on each request.
    engine::Animator* animator() const { return GetComponentInChildren<engine::Animator>(); }

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }

    template <class V>
    static void DescribeFields(V& v) {
        BikeLikeVehicle::DescribeFields(v);
        v.Field("sitPos", &DrivableBike::sitPos);
    }
};

}  // namespace game
