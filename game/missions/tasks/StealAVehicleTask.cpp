#include "game/missions/tasks/StealAVehicleTask.h"

#include "game/missions/tasks/VehicleMatch.h"

namespace game {

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    // Only the hero's own taking of a wheel counts, not a driver of the traffic's.
    if (IsPlayersVehicle(vehicle) && VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) GoForward();
}

}  // namespace game
