/*
 * Answers two independent questions about a vehicle, and gives false for a null one in both.
 */
#include "game/missions/tasks/VehicleMatch.h"

#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

bool IsPlayersVehicle(const DrivableVehicle* vehicle) {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return vehicle && entry && entry->LastDrivableVehicle.Get() == vehicle;
}

bool VehicleMatches(const DrivableVehicle* vehicle, VehicleList specificVehicleName, VehicleType vehicleType) {
    if (!vehicle) return false;
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    // A vehicle without specific data can match only when no model is asked for; a named model
    // needs that data to compare with.
    const bool model = specificVehicleName == VehicleList::None || (specific && specific->Name == specificVehicleName);
    return model && (vehicleType == VehicleType::Any || vehicle->GetVehicleType() == vehicleType);
}

}  // namespace game
