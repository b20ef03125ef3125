/*
 * Turns trigger contacts into calls that add or remove targets on the NPC's controller. Contacts
 * are ignored until that controller is inited. One collider may yield several targets: a hit
 * entity among its parents, a vehicle's driver and the vehicle's own status.
 */
#include "game/population/combat/NPCSensor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/population/DriverStatus.h"
#include "game/population/SmartHumanoidController.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::NPCSensor, "NPCSensor");

namespace game {

void NPCSensor::OnTriggerBegin(engine::Collider& other) {
    SmartHumanoidController* controller = SmartNpcController.Get();
    if (!controller || !controller->IsInited()) return;
    // AddTarget may run code that destroys the controller or the collider, so both are held by
    // reference and tested before further use.
    const engine::Ref<SmartHumanoidController> alive(controller);
    const engine::Ref<engine::Collider> otherRef(&other);
    if (HitEntity* entity = other.GetComponentInParent<HitEntity>()) controller->AddTarget(entity, false);
    if (!alive || !otherRef) return;
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (!vehicle) return;
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    // A driver outside an armoured vehicle is targeted in person; inside one, the vehicle's status
    // takes his place.
    if (DriverStatus* driver = vehicle->CurrentDriver.Get()) {
        if (!driver->InArmoredVehicle()) controller->AddTarget(driver, true);
        else if (HitEntity* status = vehicle->GetVehicleStatus()) controller->AddTarget(status, false);
    }
    if (!alive || !vehicleRef) return;
    // Applies with or without a driver. An armoured vehicle's status can thus be passed twice,
    // first with false, then with true.
    if (controller->VehiclesAsTargets)
        if (HitEntity* status = vehicle->GetVehicleStatus()) controller->AddTarget(status, true);
}

void NPCSensor::OnTriggerEnd(engine::Collider& other) {
    SmartHumanoidController* controller = SmartNpcController.Get();
    if (!controller || !controller->IsInited()) return;
    // Only the hit entity among the collider's own parents is looked up here.
    HitEntity* entity = other.GetComponentInParent<HitEntity>();
    if (!entity) return;
    if (DebugLog && GameManager::ShowDebugs) engine::Log::Info(entity->Owner().Name());
    controller->RemoveTarget(entity, true);
}

}  // namespace game
