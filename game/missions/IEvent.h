#pragma once
// The game-event bus interface: everything gameplay reports to the missions and achievements,
// in this order. Raisers call GameEventManager::Instance().Event-><operation>(...); the bus
// hands the event on at once, on the raiser's stack.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "game/missions/QwestPickupType.h"
#include "game/player/factions/Faction.h"

namespace game {

class BaseTask;
class DrivableVehicle;
class HitEntity;

class IEvent {
public:
    virtual ~IEvent() = default;
    // The hero died; `type` is the kind of death (SuicideAchievment::DethType's values).
    virtual void PlayerDeadEvent(int32_t type) = 0;
    // A damageable object died; `killer` is its last attacker, or null.
    virtual void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                                HitEntity* killer) = 0;
    // A quest item was taken, for the mission step it belongs to.
    virtual void PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType, BaseTask* relatedTask) = 0;
    // The hero reached a target point on foot.
    virtual void PointReachedEvent(const glm::vec3& position, BaseTask* task) = 0;
    // The hero reached a target point driving `vehicle` (his last driven vehicle).
    virtual void PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) = 0;
    // Someone took the wheel of `vehicle`, or got out of it.
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) = 0;
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) = 0;
    // The reward of a finished collection set was paid; the set's name.
    virtual void PickUpCollectionEvent(const std::string& collectionName) = 0;
    // The hero reached a new level (raised once per level-up with the level after the rise).
    virtual void GetLevelEvent(int32_t level) = 0;
    // A purchase in the store.
    virtual void GetShopEvent() = 0;
    // `vehicle` stands deep in water with a driver (raised every physics step while it does).
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) = 0;
};

}  // namespace game
