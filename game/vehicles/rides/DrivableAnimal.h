#pragma once
// A ridden animal: reports the `Motorbike` kind; its own animator poses the rider, whose rig
// is the animal's `metarig`.

#include "game/vehicles/rides/RiderPosedVehicle.h"

namespace game {

class DrivableAnimal : public RiderPosedVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
};

}  // namespace game
