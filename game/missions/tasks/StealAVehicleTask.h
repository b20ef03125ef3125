#pragma once
// A step that waits for the hero to take the wheel of a matching vehicle.

#include "game/missions/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class StealAVehicleTask : public BaseTask {
public:
    game::VehicleList SpecificVehicleName = game::VehicleList::None;
    game::VehicleType VehicleType = game::VehicleType::Any;

    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    const char* KindName() const override { return "StealAVehicleTask"; }
};

}  // namespace game
