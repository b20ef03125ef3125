/*
 * Reads a vehicle's figures from its template when the item is built, raising the shared bests and
 * overwriting the matching store stats.
 */
#include "game/progress/catalogue/GameItemVehicle.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::GameItemVehicle, "GameItemVehicle");

namespace game {

void GameItemVehicle::Init() {
    engine::SceneObject* prefab = VehiclePrefab.Get();
    DrivableVehicle* vehicle = prefab ? prefab->GetComponent<DrivableVehicle>() : nullptr;
    // Without a drivable template the bests and the authored stats stay as they are.
    if (!vehicle) return;
    const VehicleStatus* status = vehicle->GetVehicleStatus();
    // A vehicle without a status counts as 0 health: the best is not raised, but its CarHealth
    // stat is set to 0.
    const float health = status ? status->Health.Max : 0.f;
    // The bests don't depend on build order: speeds 40 then 30, or 30 then 40, both leave 40.
    maxSpeed = std::max(maxSpeed, vehicle->MaxSpeed);
    maxAcceleration = std::max(maxAcceleration, vehicle->Acceleration);
    maxHealth = std::max(maxHealth, health);
    for (StatAttribute& attribute : StatAttributes) {
        switch (attribute.statType) {
            case StatsList::DrivingMaxSpeed: attribute.SetStatValue(vehicle->MaxSpeed); break;
            case StatsList::CarHealth: attribute.SetStatValue(health); break;
            case StatsList::CarAcceleration: attribute.SetStatValue(vehicle->Acceleration); break;
            // Other stats keep their authored value.
            default: break;
        }
    }
}

bool GameItemVehicle::SameParametrWithOther(std::span<const std::any> parametrs) const {
    return SameObjectParametr(parametrs, VehiclePrefab.Get());
}

}  // namespace game
