#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/player/body/HitEntity.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

void DummyDriver::InitDriver(DrivableVehicle* drivableVehicle) {
    localDrivableVehicle.Reset(drivableVehicle);
    driverOnVehicle = true;
    IsSeated = true;
    DriverDead = false;
    if (drivableVehicle) drivableVehicle->SetDummyDriver(this);
}

void DummyDriver::DeInitDriver() {
    driverOnVehicle = false;
    IsSeated = false;
    localDrivableVehicle.Reset();
}

Faction DummyDriver::DriverFaction() const {
    if (const game::DriverStatus* status = DriverStatus.Get()) return status->Faction;
    if (const engine::SceneObject* npc = DriverNPC.Get())
        if (const HitEntity* status = npc->GetComponentInChildren<HitEntity>(true)) return status->Faction;
    return Faction::NoneFaction;
}

// Seated NPCs leave through the traffic drivers, which seat them; a vehicle without a seated
// driver has nobody to let out.
void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    (void)force;
    (void)disturber;
    (void)isReplaceOnRagdoll;
    if (!HaveDriver || !IsSeated) return;
    IsSeated = false;
}

void DummyDriver::DropRagdoll(HitEntity* disturber, const glm::vec3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
    (void)disturber;
    (void)direction;
    (void)canWakeUp;
    (void)isOnWater;
    (void)waterHight;
    IsSeated = false;
}

void DummyDriver::DriverDie() {
    DriverDead = true;
    IsSeated = false;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DummyDriver, "DummyDriver");
