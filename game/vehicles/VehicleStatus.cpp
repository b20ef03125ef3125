#include "game/vehicles/VehicleStatus.h"

#include "engine/core/ComponentType.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::VehicleStatus, "VehicleStatus");

namespace game {

DrivableVehicle* VehicleStatus::RootDrivableVehicle() {
    if (!rootDrivableVehicle.Get()) rootDrivableVehicle.Reset(GetComponentInParent<DrivableVehicle>());
    return rootDrivableVehicle.Get();
}

void VehicleStatus::OnEnable() { RootDrivableVehicle(); }

}  // namespace game
