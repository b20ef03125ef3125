#include "game/vehicles/VehicleStatus.h"

#include "engine/core/ComponentType.h"
#include "game/combat/EntityManager.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::VehicleStatus, "VehicleStatus");

namespace game {

DrivableVehicle* VehicleStatus::RootDrivableVehicle() {
    if (!rootDrivableVehicle.Get()) rootDrivableVehicle.Reset(GetComponentInParent<DrivableVehicle>());
    return rootDrivableVehicle.Get();
}

// Each time it is enabled (a vehicle issued again from the pool among them) the status is a
// live entity of the registry again: a wreck is known as killed, and a vehicle that went home
// intact is not taken for one.
void VehicleStatus::OnEnable() {
    RootDrivableVehicle();
    EntityManager::Instance().Register(*this);
}

}  // namespace game
