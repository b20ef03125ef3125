/*
 * Lists the vehicles inside the bay's trigger and passes a requested vehicle to the respawner once
 * the bay can be cleared. A request that cannot be met stays in newVehicle with spawnRequest set,
 * and the slow update, driven by the physics step, tries it again. The trigger callbacks supply
 * what the check needs: the list of entered vehicles and the occupied flag. Spawning and pooling
 * may remove this component, so a reference to itself is tested after such calls before members
 * are used.
 */
#include "game/vehicles/garage/GarageSensor.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSource.h"

ENGINE_REGISTER_COMPONENT(game::GarageSensor, "GarageSensor");

namespace game {

namespace {

// Whether the hero sits in (is carried under) the vehicle object.
bool HeroInside(const engine::SceneObject& vehicle) {
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    return hero && hero->GetTransform().IsChildOf(vehicle.GetTransform());
}

// The object that goes back to the pool for a listed vehicle.
engine::SceneObject* VehicleObject(VehicleSource& source) {
    if (DrivableVehicle* vehicle = source.RootVehicle()) return &vehicle->Owner();
    return nullptr;
}

}  // namespace

void GarageSensor::OnCreate() {
    instance.Reset(this);
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.f);
}

void GarageSensor::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GarageSensor::OnEnable() {
    // OnDisable clears only the flag, so a vehicle still held in newVehicle gets a new attempt
    // here.
    if (engine::SceneObject* waiting = newVehicle.Get()) SpawnNewVehicle(waiting);
}

void GarageSensor::OnDisable() { spawnRequest = false; }

void GarageSensor::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void GarageSensor::SlowUpdate() {
    const engine::Ref<GarageSensor> self(this);
    if (spawnRequest) SpawnNewVehicle(newVehicle.Get());
    // Cleared after the attempt, so that contacts since the previous update still count against
    // it. Whatever remains in the bay sets the flag again through its next stay contact.
    if (self.Get()) garageOccupied = false;
}

bool GarageSensor::Listed(const VehicleSource* source) const {
    return std::any_of(enteredVehicles.begin(), enteredVehicles.end(),
                       [source](const engine::Ref<VehicleSource>& r) { return r.Get() == source; });
}

void GarageSensor::OnTriggerBegin(engine::Collider& other) {
    VehicleSource* source = other.GetComponent<VehicleSource>();
    // A source is listed once however often it enters, and a single exit removes it.
    if (source && !Listed(source)) enteredVehicles.emplace_back(source);
}

void GarageSensor::OnTriggerEnd(engine::Collider& other) {
    VehicleSource* source = other.GetComponent<VehicleSource>();
    if (!source) return;
    std::erase_if(enteredVehicles, [source](const engine::Ref<VehicleSource>& r) { return r.Get() == source; });
}

void GarageSensor::OnTriggerStay(engine::Collider& other) {
    // A vehicle's own hull and wheels are the vehicle, not something standing in the bay.
    if (other.GetComponent<VehicleSource>() || other.GetComponentInParent<DrivableVehicle>()) return;
    if (!garageOccupied) engine::Log::Info("GarageSensor: " + other.Owner().Name() + " stands in the bay");
    garageOccupied = true;
}

void GarageSensor::SpawnNewVehicle(engine::SceneObject* vehicleTemplate) {
    // Stored before the bay is tested, so without a respawner the vehicle is still held for the
    // next OnEnable. A null template replaces a waiting one and spawns nothing.
    newVehicle.Reset(vehicleTemplate);
    ControlableObjectRespawner* bay = GarageRespawner.Get();
    if (!bay || !vehicleTemplate) return;
    const engine::Ref<GarageSensor> self(this);
    if (CheckSpawnAvaible()) {
        if (!self.Get()) return;
        // Read before the flag is cleared: a fresh request passes true as the last argument below,
        // one made while a request was waiting passes false.
        const bool deferred = spawnRequest;
        newVehicle.Reset();
        spawnRequest = false;
        if (ControlableObjectRespawner* still = GarageRespawner.Get())
            still->SetNewObject(vehicleTemplate, RespawnedObjectType::None, !deferred);
        return;
    }
    if (!self.Get()) return;
    // Its next respawn brings the new vehicle, whenever that comes.
    if (ControlableObjectRespawner* still = GarageRespawner.Get()) still->ObjectPrefab.object.Reset(vehicleTemplate);
    // An inactive sensor leaves the flag down; newVehicle keeps the choice until OnEnable.
    if (IsActiveAndEnabled()) spawnRequest = true;
}

bool GarageSensor::CheckSpawnAvaible() {
    // Vehicles gone from the world leave the list.
    std::erase_if(enteredVehicles, [](const engine::Ref<VehicleSource>& r) { return !r.Live(); });
    // The respawner's current vehicle has to be without the hero and still listed as inside the
    // trigger. One that was driven off is no longer listed, so the answer is no; with no current
    // vehicle this test is passed.
    if (ControlableObjectRespawner* bay = GarageRespawner.Get())
        if (engine::SceneObject* current = bay->GetControlledObject()) {
            if (HeroInside(*current)) return false;
            VehicleSource* source = current->GetComponentInChildren<VehicleSource>(true);
            if (!source || !Listed(source)) return false;
        }
    if (garageOccupied) return false;
    // The parked vehicles go back to the pool. One the pool refuses is dropped from the list
    // too (and logged): it must not keep the bay busy for good.
    const engine::Ref<GarageSensor> self(this);
    toRemove.clear();
    // The loop walks a copy, so changes to enteredVehicles during a pool call cannot invalidate
    // it.
    const std::vector<engine::Ref<VehicleSource>> listed = enteredVehicles;
    for (const engine::Ref<VehicleSource>& entry : listed) {
        VehicleSource* source = entry.Live();
        if (!source) continue;
        engine::SceneObject* vehicle = VehicleObject(*source);
        // The hero's vehicle is skipped and stays listed, which makes the final test fail. With
        // two vehicles listed and the hero in one, the other is cleared away and the result is
        // still false.
        if (vehicle && HeroInside(*vehicle)) continue;
        PoolManager* pool = PoolManager::InstanceOrNull();
        if (!vehicle || !pool || !pool->ReturnToPool(vehicle))
            engine::Log::Warning("GarageSensor: the pool did not take back " +
                                 (vehicle ? vehicle->Name() : source->Owner().Name()) + "; it no longer counts as parked in the bay");
        if (!self.Get()) return false;
        toRemove.push_back(entry);
    }
    std::erase_if(enteredVehicles, [this](const engine::Ref<VehicleSource>& r) {
        return std::any_of(toRemove.begin(), toRemove.end(), [&r](const engine::Ref<VehicleSource>& gone) { return gone == r; });
    });
    toRemove.clear();
    return enteredVehicles.empty();
}

}  // namespace game
