#pragma once
// A ridden animal: reports the `Motorbike` kind; its own animator poses the rider, whose rig
// is the animal's `metarig`. It rides like a bicycle: its trigger is on while ridden, and a
// knock throws the rider off only under a bicycle controller. Under its own car-kind
// controller (`AnimalContoroller`) contacts do nothing at all: no sound, no damage, no line.

#include "game/vehicles/rides/BikeLikeVehicle.h"

namespace game {

class DrivableAnimal : public BikeLikeVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }

protected:
    bool WarnsOfOtherControllers() const override { return false; }
};

}  // namespace game
