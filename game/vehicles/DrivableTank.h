#pragma once
// A tank: reports the `Tank` kind; the driver climbs in without an animation (his model is
// hidden while he drives). Explosions push it with the heavy-vehicle force.

#include "engine/core/SceneObject.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class DrivableTank : public DrivableVehicle {
public:
    // Template of the turret's gun controller.
    engine::Ref<engine::SceneObject> GunController;

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return false; }

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("GunController", &DrivableTank::GunController);
    }
};

}  // namespace game
