/*
 * Fills the garage bay by handing its respawner the prefab that the item catalogue lists under the
 * identifier stored in the profile. The start of the scene and a reset read that identifier; a new
 * choice writes it first, then goes through the sensor, or straight to the respawner when no
 * sensor is set. The further vehicle spots and the gun pick-ups are refreshed by a separate call.
 */
#include "game/vehicles/garage/GarageManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/runtime/SceneInstance.h"
#include "game/vehicles/garage/GarageSensor.h"

ENGINE_REGISTER_COMPONENT(game::GarageManager, "GarageManager");

namespace game {

namespace {

GameItemVehicle* VehicleItem(int32_t id) {
    ItemsManager* catalogue = ItemsManager::Instance();
    // An item that is not a vehicle gives null, just as a missing catalogue does.
    return catalogue ? dynamic_cast<GameItemVehicle*>(catalogue->GetItem(id)) : nullptr;
}

}  // namespace

GarageManager* GarageManager::Instance() { return dynamic_cast<GarageManager*>(VehicleGarage::Instance()); }

void GarageManager::OnCreate() { instance.Reset(this); }

void GarageManager::OnDestroy() {
    // Only the registered garage clears the slot, so destroying an older one leaves its successor
    // registered.
    if (instance.Get() == this) instance.Reset();
}

void GarageManager::OnStart() { ResetVehicle(); }

int32_t GarageManager::MainVehicleId() { return BaseProfile::ResolveValue<int32_t>(MainVehicleKey, DefaultVehicleId); }

void GarageManager::ResetVehicle() {
    const int32_t chosen = MainVehicleId();
    GameItemVehicle* item = VehicleItem(chosen);
    // The default identifier is not looked up a second time. If it fails too, item stays null and
    // the bay is left as it is.
    if (!item && chosen != DefaultVehicleId) {
        engine::Log::Warning("GarageManager: the stored vehicle " + std::to_string(chosen) +
                             " is no vehicle of the catalogue; the garage keeps the default vehicle");
        item = VehicleItem(DefaultVehicleId);
    }
    ControlableObjectRespawner* bay = MainRespawner.Get();
    if (!item || !bay) return;
    bay->SetNewObject(item->VehiclePrefab.Get(), RespawnedObjectType::None, true);
}

bool GarageManager::Keeps(const GameItemVehicle& vehicle) const {
    const ControlableObjectRespawner* bay = MainRespawner.Get();
    // The prefabs are compared, not the identifiers. The test for a null prefab keeps an empty bay
    // from matching a vehicle that has none.
    return bay && vehicle.VehiclePrefab.Get() && bay->ObjectPrefab.Get() == vehicle.VehiclePrefab.Get();
}

void GarageManager::SetVehicle(GameItemVehicle* vehicle) {
    if (!vehicle || Keeps(*vehicle)) return;
    BaseProfile::StoreValue<int32_t>(vehicle->ID, MainVehicleKey);
    if (game::GarageSensor* sensor = GarageSensor.Get())
        sensor->SpawnNewVehicle(vehicle->VehiclePrefab.Get());
    else if (ControlableObjectRespawner* bay = MainRespawner.Get())
        bay->SetNewObject(vehicle->VehiclePrefab.Get(), RespawnedObjectType::None, true);
}

void GarageManager::ResetLuxuryVehicle() {
    const engine::Ref<GarageManager> self(this);
    // Copies: a respawn may switch anything on or off, this garage included.
    const std::vector<engine::Ref<ControlableObjectRespawner>> spots = AllVehiclesRespawner;
    for (const engine::Ref<ControlableObjectRespawner>& spot : spots) {
        ControlableObjectRespawner* respawner = spot.Get();
        if (respawner) respawner->SetNewObject(respawner->ObjectPrefab.Get(), RespawnedObjectType::None, true);
        // The respawn may have removed this garage, and the guns member must not be read after
        // that.
        if (!self.Get()) return;
    }
    const std::vector<engine::Ref<engine::SceneObject>> pickups = guns;
    for (const engine::Ref<engine::SceneObject>& gun : pickups)
        if (engine::SceneObject* g = gun.Get()) g->SetActive(true);
}

}  // namespace game
