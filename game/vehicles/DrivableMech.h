#pragma once
// A walking mech: reports the `Mech` kind; the pilot climbs in without an animation.

#include "engine/core/SceneObject.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class DrivableMech : public DrivableVehicle {
public:
    // The gun set; none gives an unarmed mech.
    engine::Ref<engine::SceneObject> GunControllerPrefab;

    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("GunControllerPrefab", &DrivableMech::GunControllerPrefab);
    }
};

}  // namespace game
