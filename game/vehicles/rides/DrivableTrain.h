#pragma once
// The train: reports the `Motorbike` kind; its own animator poses the driver.

#include "game/vehicles/rides/RiderPosedVehicle.h"

namespace game {

class DrivableTrain : public RiderPosedVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
};

}  // namespace game
