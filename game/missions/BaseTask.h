#pragma once
// One step of a mission. The bus hands each event to the current step of every running
// mission; step kinds override the handlers they care about, the base ones do nothing.

#include "game/missions/IEvent.h"

namespace game {

class Qwest;

class BaseTask : public IEvent {
public:
    // The owning mission.
    Qwest* CurrentQwest = nullptr;
    // The step after this one, or none.
    BaseTask* NextTask = nullptr;

    virtual void Init(Qwest* qwest) { CurrentQwest = qwest; }

    void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override {
        (void)position, (void)npcFaction, (void)victim, (void)killer;
    }
    void GetLevelEvent(int32_t level) override { (void)level; }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
};

}  // namespace game
