#pragma once
// What bicycles, ridden animals and the train share: their own animator poses the rider, the
// rider's rig is held under the vehicle's `metarig`, and their get-in and get-out animations
// are editor flags.

#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class RiderPosedVehicle : public DrivableVehicle {
public:
    // The rider rig.
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> DriverStatPoint;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool IsControlsPlayerAnimations() const override { return true; }

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("metarig", &RiderPosedVehicle::metarig);
        v.Field("DriverStatPoint", &RiderPosedVehicle::DriverStatPoint);
        v.Field("HasEnterAnim", &RiderPosedVehicle::HasEnterAnim);
        v.Field("HasExitAnim", &RiderPosedVehicle::HasExitAnim);
    }
};

}  // namespace game
