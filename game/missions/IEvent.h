#pragma once
// The game-event bus interface: what gameplay reports to the missions and achievements.
// Operations are added here as the subsystems that raise them are built.

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/player/Faction.h"

namespace game {

class DrivableVehicle;
class HitEntity;

class IEvent {
public:
    virtual ~IEvent() = default;
    // A damageable object other than the hero died; `killer` is its last attacker, or null.
    virtual void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                                HitEntity* killer) = 0;
    // The hero reached a new level (raised once per level-up with the level after the rise).
    virtual void GetLevelEvent(int32_t level) = 0;
    // Someone took the vehicle's wheel.
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) = 0;
    // The vehicle's driver has got out (once the driving side has let go).
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) = 0;
    // Raised every physics step while a driven vehicle stands deep in water.
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) = 0;
};

}  // namespace game
