// The autopilot driving a car: a chase round a corner along the road's mesh, stopping beside
// a still target, a car backing out from a wall, templates that lack what driving needs, the
// hero taking the wheel, and a race of three over checkpoints.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AutopilotFixture.h"
#include "engine/platform/LogCapture.h"

using namespace game;

namespace {

class AutopilotTest : public vehicle_testing::AutopilotWorld {};

TEST_F(AutopilotTest, ChaseFollowsTheRoadRoundTheCornerAndStopsBesideAStillTarget) {
    // A crossing of two avenues: north from the start, then east to the target.
    BuildRoads({{-10.f, -20.f, 10.f, 140.f}, {-40.f, 60.f, 150.f, 80.f}});
    DrivableCar& chased = CarAt({75.f, 0.f, 70.f}, 90.f);
    entry->LastDrivableVehicle.Reset(&chased);
    DrivableCar& police = CarAt({0.f, 0.f, 0.f});
    ASSERT_GT(Flat(police.GetTransform().Position(), chased.GetTransform().Position()), 90.f);
    Steps(10);
    Autopilot& pilot = Pilot(police);
    pilot.InitChase(police.MainRigidbody());
    ASSERT_TRUE(pilot.IsWorking());

    float offRoad = 0.f, nearest = 1e9f;
    for (int i = 0; i < 20 * 50; ++i) {
        Steps(1);
        const glm::vec3 at = police.GetTransform().Position();
        if (!OnRoad(at)) offRoad += 0.02f;
        nearest = std::min(nearest, Flat(at, chased.GetTransform().Position()));
        if (!pilot.IsWorking()) break;
    }
    EXPECT_LT(nearest, 10.f) << "reached the target";
    EXPECT_EQ(offRoad, 0.f) << "kept to the road";
    EXPECT_FALSE(pilot.IsWorking()) << "stopped beside it to let its driver out";
    EXPECT_TRUE(pilot.DriverExit);
    EXPECT_LT(glm::length(police.MainRigidbody()->Velocity()), 5.f);
}

}  // namespace
