/*
 * Picks a driver for a car by drawing from the mix listed for its template, with DefaultDriver as
 * the fallback.
 */
#include "game/population/traffic/VehicleDriversWeight.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

ENGINE_REGISTER_COMPONENT(game::VehicleDriversWeight, "VehicleDriversWeight");

namespace game {

DummyDriver* VehicleDriversWeight::GetVehicleDriver(const DrivableVehicle* vehicle) const {
    for (const VehicleDistribution& entry : VehicleDistributions) {
        // A null vehicle is turned away here, so it can't match an entry whose own Vehicle is
        // empty.
        if (!vehicle || entry.Vehicle.Get() != vehicle) continue;
        if (engine::SceneObject* drawn = entry.Distribution.GetRandomPrefab())
            if (DummyDriver* driver = drawn->GetComponent<DummyDriver>()) return driver;
        // The first entry for the car decides: after a failed draw, later entries for the same car
        // are not tried.
        break;
    }
    if (GameManager::ShowDebugs)
        engine::Log::Info("Driver for '" + (vehicle ? vehicle->Owner().Name() : std::string("null")) + "' not find");
    return DefaultDriver.Get();
}

}  // namespace game
