#pragma once
// A step that waits for the hero to take the wheel of a matching vehicle; meanwhile the nearest
// matching vehicles carry marks on the screen.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class StealAVehicleTask : public BaseTask {
public:
    game::VehicleList SpecificVehicleName = game::VehicleList::None;
    game::VehicleType VehicleType = game::VehicleType::Any;
    // How many of the nearest matching vehicles are marked, and with which kind of mark.
    int32_t countVisualMarks = 0;
    std::string markVisualType;
    // The search marking them, while the step runs.
    engine::Ref<engine::SceneObject> searchGo;

    ~StealAVehicleTask() override;
    void TaskStart() override;
    void Finished() override;
    // A cancelled mission takes its marks off the screen too.
    void Cancel() override;

    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    const char* KindName() const override { return "StealAVehicleTask"; }

private:
    void StopSearch();
};

}  // namespace game
