/*
 * Extends the base ride and exit steps with the bike trigger, and turns a collision during a ride
 * into a throw-off. The trigger is bound after the base ride step and switched off after the base
 * exit step.
 */
#include "game/vehicles/rides/BikeLikeVehicle.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/rides/BikeController.h"

namespace game {

void BikeLikeVehicle::Drive(HitEntity* driver) {
    const engine::ObjectId self = Id();
    DrivableVehicle::Drive(driver);
    // The base step may end this object, so the id taken beforehand is resolved again before a
    // member is touched.
    if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    if (game::BikeTrigger* trigger = BikeTrigger.Get()) {
        trigger->SetEnabled(true);
        trigger->Init();
    }
}

void BikeLikeVehicle::GetOut() {
    const engine::ObjectId self = Id();
    DrivableVehicle::GetOut();
    if (!engine::Object::Resolve(self)) return;
    if (game::BikeTrigger* trigger = BikeTrigger.Get()) trigger->SetEnabled(false);
}

void BikeLikeVehicle::OnCollisionBegin(const engine::Collision& c) {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    VehicleController* bound = controller.Get();
    if (!entry || !entry->inVehicle || !bound || c.contacts.empty()) return;
    auto* bike = dynamic_cast<BikeController*>(bound);
    if (!bike) {
        // A template with another kind's controller: no throw-off, said once.
        if (!warnedController && WarnsOfOtherControllers()) engine::Log::Error(Owner().Name() + ": the bound controller is not a BikeController; no throw-off");
        warnedController = true;
        return;
    }
    // Only the speed along the contact normal is passed on: relative velocity (10, 0, 4) against
    // normal (0, 0, 1) gives 4, and a pure graze gives 0.
    bike->DropFromSpeed(glm::dot(c.relativeVelocity, c.contacts.front().normal));
}

}  // namespace game
