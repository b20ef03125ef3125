/*
 * Gives each pure virtual handler of the bus interface an empty body, so a derived listener
 * compiles with just the overrides it needs and the bus can call it for an event it ignores. An
 * event added to IEvent as pure virtual needs an empty body here too, or listeners that do not
 * override it become abstract.
 */
#pragma once
// The bus's interface with every handler doing nothing: mission steps and achievements derive
// from it and override the events they count.

#include "game/missions/IEvent.h"

namespace game {

class EventListener : public IEvent {
public:
    // The casts to void, here and below, have no effect beyond keeping compilers quiet about
    // unused parameters.
    void PlayerDeadEvent(int32_t type) override { (void)type; }
    void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override {
        (void)position, (void)npcFaction, (void)victim, (void)killer;
    }
    void PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType, BaseTask* relatedTask) override {
        (void)position, (void)pickupType, (void)relatedTask;
    }
    void PointReachedEvent(const glm::vec3& position, BaseTask* task) override { (void)position, (void)task; }
    void PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) override {
        (void)position, (void)task, (void)vehicle;
    }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
    void PickUpCollectionEvent(const std::string& collectionName) override { (void)collectionName; }
    void GetLevelEvent(int32_t level) override { (void)level; }
    void GetShopEvent() override {}
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override { (void)vehicle; }
};

}  // namespace game
