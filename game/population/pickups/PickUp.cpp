/*
 * Takes a pick-up from creation to removal: a timed sector check and a trigger contact are the two
 * ways out, and both end in LeaveWorld. A kind overrides the virtual TakePickUp, gives what it has
 * and then calls the base version, which lets the manager read the object before it goes.
 */
#include "game/population/pickups/PickUp.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/player/factions/Faction.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::PickUp, "PickUp");

namespace game {

bool PickUp::CanTake(const engine::Collider& other) {
    const engine::SceneObject& object = other.Owner();
    if (object.GetComponent<CharacterSensor>()) return true;
    const VehicleStatus* vehicle = object.GetComponentInParent<VehicleStatus>();
    return vehicle && vehicle->Faction == Faction::Player;
}

void PickUp::OnCreate() { slowUpdateProc.emplace([this] { CheckSector(); }, SectorCheckPeriod); }

void PickUp::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PickUp::OnFrame() {
    if (engine::Transform* spinning = RotateCenter.Get()) spinning->Rotate(glm::vec3(0.f, SpinDegreesPerFrame, 0.f));
}

void PickUp::CheckSector() {
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    // Leaving this way skips FinishTakePickUp, so no sound plays and the pick-up is not counted as
    // taken. Without a sector manager it stays.
    if (sectors && !sectors->IsInActiveSector(GetTransform().Position())) LeaveWorld();
}

void PickUp::OnTriggerBegin(engine::Collider& other) {
    if (CanTake(other)) TakePickUp();
}

void PickUp::TakePickUp() { FinishTakePickUp(); }

void PickUp::FinishTakePickUp() {
    const engine::Ref<PickUp> self(this);
    if (PickUpManager* manager = PickUpManager::InstanceOrNull()) manager->OnTakedPickup(*this);
    // Looked up again after the manager's call, so an object destroyed meanwhile is not touched.
    if (self.Get()) LeaveWorld();
}

void PickUp::LeaveWorld() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (pool && pool->ReturnToPool(&Owner())) return;
    Owner().GetWorld().Destroy(&Owner());
}

}  // namespace game
