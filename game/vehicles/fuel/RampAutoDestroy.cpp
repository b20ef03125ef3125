/*
 * Schedules the owner's delayed destruction, once at creation as a lifetime limit and once when a
 * trigger contact turns out to be the hero. With the default delays, a ramp first touched at
 * second 5 is due to go at second 7.
 */
#include "game/vehicles/fuel/RampAutoDestroy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::RampAutoDestroy, "RampAutoDestroy");

namespace game {

void RampAutoDestroy::OnCreate() {
    // A lifetime of zero or less schedules nothing, so such a ramp waits for its first use.
    if (maxLifetime > 0.f) Owner().GetWorld().Destroy(&Owner(), maxLifetime);
}

bool RampAutoDestroy::IsPlayer(const engine::Collider& other) const {
    if (other.Owner().CompareTag(playerTag)) return true;
    // The ramp is there to be driven over: the hero's vehicle touching it is the hero.
    const DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    PlayerManager* players = vehicle ? PlayerManager::Instance() : nullptr;
    const Human* hero = players ? players->Hero() : nullptr;
    // A non-null hero implies a vehicle was found, so the dereference is covered.
    return hero && hero->GetTransform().IsChildOf(vehicle->GetTransform());
}

void RampAutoDestroy::OnTriggerBegin(engine::Collider& other) {
    if (used || !IsPlayer(other)) return;
    used = true;
    Owner().GetWorld().Destroy(&Owner(), destroyDelayAfterUse);
}

}  // namespace game
