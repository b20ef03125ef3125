#pragma once
// A vehicle's health: the damageable part of every car, bike, boat and helicopter. Shots that
// hit it look a little further for the people sitting inside. It knows the whole vehicle it
// belongs to (the DrivableVehicle among its parents), which explosions push.

#include "engine/core/Object.h"
#include "game/player/body/HitEntity.h"

namespace game {

class DrivableVehicle;

class VehicleStatus : public HitEntity {
public:
    // The vehicle among the parents, found on the first enable.
    engine::Ref<DrivableVehicle> rootDrivableVehicle;

    // The vehicle among the parents (looked up again while none has been found); null for a
    // status outside any vehicle.
    DrivableVehicle* RootDrivableVehicle();

    // Finds the vehicle and registers with the combat registry.
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
    }
};

}  // namespace game
