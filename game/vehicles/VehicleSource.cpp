/*
 * Looks up the box collider and the owning vehicle on first use and keeps each in a reference, so
 * a lookup that found nothing is tried again on the next call.
 */
#include "game/vehicles/VehicleSource.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

engine::BoxCollider* VehicleSource::SourceCollider() {
    if (!sourceCollider.Get()) sourceCollider.Reset(GetComponent<engine::BoxCollider>());
    return sourceCollider.Get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
    if (!owner.Get()) owner.Reset(GetComponentInParent<DrivableVehicle>());
    return owner.Get();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::VehicleSource, "VehicleSource");
