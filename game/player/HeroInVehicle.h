#pragma once
// Whether the hero is in a vehicle, for the parts of the game that only need to know that
// (models hidden from the driver's view, the level-up effect, the radio). Read from the
// hub's driving flag until the vehicle-entry manager with its seat flags is in the game;
// then these read its `inVehicle` and `sitInVehicle` and the vehicle kind's radio flag.

#include "game/shell/GameManager.h"

namespace game {

// From getting in to getting out.
inline bool PlayerInVehicle() {
    const GameManager* hub = GameManager::Instance();
    return hub && hub->playerIsDriving;
}

// Seated (the hero's bones aligned to the seat).
inline bool PlayerSitsInVehicle() { return PlayerInVehicle(); }

// Whether the kind of vehicle the hero is in plays the radio; every vehicle does until the
// vehicle kinds carry their radio flag.
inline bool PlayerVehicleHasRadio() { return PlayerInVehicle(); }

}  // namespace game
