#pragma once
// Base of every achievement: a scene component that hears the bus's events while it is on
// the manager's active list. Kinds override the handlers they count; the base ones do nothing.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/player/Faction.h"

namespace game {

class DrivableVehicle;
class HitEntity;

class Achievement : public engine::Component {
public:
    virtual void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
        (void)position, (void)npcFaction, (void)victim, (void)killer;
    }
    virtual void GetLevelEvent(int32_t level) { (void)level; }
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) { (void)vehicle; }
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) { (void)vehicle; }
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) { (void)vehicle; }
};

}  // namespace game
