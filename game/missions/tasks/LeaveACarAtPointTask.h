#pragma once
// A step that waits for the hero to drive a matching vehicle to a point and leave it there:
// reaching the point in the right model plays AtPointDialog, getting out within Range of it
// moves the mission on and takes the vehicle away once he is clear of it (a transformer robot
// keeps his car). Started on foot, left too far off or in a wrong vehicle, or on his death, the
// mission goes back a step.

#include <string>

#include "game/missions/tasks/DriveToPointTask.h"

namespace game {

class LeaveACarAtPointTask : public DriveToPointTask {
public:
    // How near the point the vehicle must be left.
    float Range = 10.f;
    std::string AtPointDialog;

    void TaskStart() override;
    void PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    const char* KindName() const override { return "LeaveACarAtPointTask"; }

    // Waits until the hero's character is no longer inside `vehicle`, then gives it back to
    // the pool (or destroys it) unless the hero is the transformer robot.
    static void TakeAwayOnceLeft(DrivableVehicle& vehicle);
};

}  // namespace game
