/*
 * Keeps the collected pick-ups as a set of instance ids behind one registered manager. An id stays
 * in the set until ForgetPickup removes it; collecting the same pick-up twice changes nothing.
 */
#include "game/population/PickUpManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/runtime/SceneInstance.h"
#include "game/population/CollectionPickup.h"
#include "game/population/PickUp.h"

ENGINE_REGISTER_COMPONENT(game::PickUp, "PickUp");
ENGINE_REGISTER_COMPONENT(game::CollectionPickup, "CollectionPickup");
ENGINE_REGISTER_COMPONENT(game::PickUpManager, "PickUpManager");

namespace game {

PickUpManager* PickUpManager::Instance() { return FindSceneInstance(instance); }

void PickUpManager::OnCreate() {
    // A second manager does not replace a living first one; once that is gone, the next created
    // registers.
    if (!instance.Live()) instance.Reset(this);
}

bool PickUpManager::PickupWasTaked(const PickUp* pickUp) const {
    return pickUp && takenPickups.contains(pickUp->InstanceId());
}

void PickUpManager::PickupTaked(const PickUp& pickUp) { takenPickups.insert(pickUp.InstanceId()); }

void PickUpManager::ForgetPickup(const PickUp& pickUp) { takenPickups.erase(pickUp.InstanceId()); }

}  // namespace game
