#pragma once
// Whether a vehicle is the one a mission step asks for: its model (None: any) and its kind
// (Any: any). And whether a vehicle is the hero's.

#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class DrivableVehicle;

// Whether it is the vehicle the hero chose last (the one he drives or just left).
bool IsPlayersVehicle(const DrivableVehicle* vehicle);

bool VehicleMatches(const DrivableVehicle* vehicle, VehicleList specificVehicleName, VehicleType vehicleType);

}  // namespace game
