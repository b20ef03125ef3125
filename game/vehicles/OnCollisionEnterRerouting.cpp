/*
 * Passes a collision on to the vehicle in Reciever unchanged, and drops it when that reference
 * resolves to nothing.
 */
#include "game/vehicles/OnCollisionEnterRerouting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

void OnCollisionEnterRerouting::OnCollisionBegin(const engine::Collision& c) {
    if (DrivableVehicle* vehicle = Reciever.Get()) vehicle->OnCollisionBegin(c);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OnCollisionEnterRerouting, "OnCollisionEnterRerouting");
