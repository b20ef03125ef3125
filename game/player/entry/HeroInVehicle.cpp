/*
 * Read-outs of the entry manager's state that tolerate null: each answers false when the manager,
 * vehicle or specifics template it needs is absent.
 */
#include "game/player/entry/HeroInVehicle.h"

#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

bool PlayerInVehicle() {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return entry && entry->inVehicle;
}

bool PlayerSitsInVehicle() {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return entry && entry->sitInVehicle;
}

bool VehicleHasRadio(const DrivableVehicle* vehicle) {
    const VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr;
    return specific && specific->HasRadio;
}

bool PlayerVehicleHasRadio() {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // `inVehicle` has to be tested as well, because `LastDrivableVehicle` also holds a mere
    // candidate while the hero is on foot.
    return entry && entry->inVehicle && VehicleHasRadio(entry->LastDrivableVehicle.Get());
}

}  // namespace game
