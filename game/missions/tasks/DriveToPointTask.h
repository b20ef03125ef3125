#pragma once
// A step that waits for the hero to drive a matching vehicle into a point. Started on foot, or
// left by getting out or dying, it sends the mission back a step.

#include <glm/vec3.hpp>

#include "game/missions/BaseTask.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/missions/tasks/TaskPoint.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class DriveToPointTask : public BaseTask {
public:
    glm::vec3 PointPosition{0.f};
    game::VehicleList SpecificVehicleName = game::VehicleList::None;
    float PointRadius = 2.f;
    game::VehicleType VehicleType = game::VehicleType::Any;

    void TaskStart() override;
    void PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(int32_t type) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void Finished() override;
    void Cancel() override;
    engine::SceneObject* TaskTarget() const override;
    const char* KindName() const override { return "DriveToPointTask"; }

protected:
    // Whether the hero sits at a wheel.
    static bool HeroDrives();
    // Takes the by-vehicle point from the pool for this step and aims the arrow at it.
    void PlaceVehiclePoint();

private:
    TaskPoint<QwestVehiclePoint> point;
};

}  // namespace game
