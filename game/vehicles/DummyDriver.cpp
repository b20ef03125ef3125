#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"

namespace game {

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
