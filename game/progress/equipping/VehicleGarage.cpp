/*
 * Finds the garage through the static reference that the class holds.
 */
#include "game/progress/equipping/VehicleGarage.h"

#include "game/runtime/SceneInstance.h"

namespace game {

VehicleGarage* VehicleGarage::Instance() { return FindSceneInstance(instance); }

}  // namespace game
