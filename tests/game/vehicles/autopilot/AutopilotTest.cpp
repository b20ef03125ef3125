// The autopilot driving a car: a chase round a corner along the road's mesh, stopping beside
// a still target, a car backing out from a wall, templates that lack what driving needs, the
// hero taking the wheel, and a race of three over checkpoints.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AutopilotFixture.h"
#include "engine/platform/LogCapture.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/ResultTableInfoPanel.h"
#include "game/missions/races/Racer.h"
#include "game/missions/races/UiRaceManager.h"
#include "game/player/Player.h"
#include "game/population/DriverStatus.h"

using namespace game;

namespace {

// Each test puts cars on a road mesh, hangs a pilot on them, starts it with InitChase or InitRace,
// then steps the world and reads the results from the car's body, the pilot and the wheels. A
// chase takes no target argument: it follows entry->LastDrivableVehicle, so that is set before
// InitChase wherever a target matters. One step counts as 0.02 s, so loop limits written as n * 50
// are n seconds.
class AutopilotTest : public vehicle_testing::AutopilotWorld {};

// The avenues cross around (0, 70), so the way by road is about 70 m north and then 75 m east,
// while the straight line of about 103 m cuts over grass. The agent's area mask admits only the
// road area, which is what should keep the path off that short cut.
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
    // At most 20 s. The distance is taken before the break, so the step in which the pilot stops
    // still counts towards the nearest approach.
    for (int i = 0; i < 20 * 50; ++i) {
        Steps(1);
        const glm::vec3 at = police.GetTransform().Position();
        // Tests the car's centre with the default margin of 0.5, so x = 10.4 still passes on the
        // northward avenue. The total is later compared with exactly zero: a single step outside
        // fails the test.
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

// The mesh is built from the road rectangles alone, so the wall is not in it and no path leads
// round it. Its near face is at z = 11.5, across the straight line to the target.
TEST_F(AutopilotTest, ACarDrivenIntoAWallBacksOutAndDrivesOff) {
    BuildRoads({{-20.f, -20.f, 20.f, 60.f}});
    engine::SceneObject& wall = world->CreateObject("Wall");
    wall.SetLayer(engine::Layers::NameToLayer("SimpleStaticObject"));
    wall.GetTransform().SetPosition({0.f, 1.5f, 12.f});
    wall.AddComponent<engine::BoxCollider>()->SetSize({10.f, 3.f, 1.f});
    // Straight beyond the wall, nearer than the agent is asked for: the chase heads right at it.
    DrivableCar& chased = CarAt({0.f, 0.f, 28.f});
    entry->LastDrivableVehicle.Reset(&chased);
    DrivableCar& police = CarAt({0.f, 0.f, 0.f});
    Steps(10);
    Autopilot& pilot = Pilot(police);
    pilot.InitChase(police.MainRigidbody());

    // Times start at -1, meaning not yet happened, and each is written once. backedTo starts huge
    // so that the first position replaces it.
    float slowSince = -1.f, stuckAt = -1.f, freedAt = -1.f, zAtStuck = 0.f, backedTo = 1e9f;
    float forwardSteer = 0.f, reverseSteer = 0.f;
    for (int i = 0; i < 15 * 50 && freedAt < 0.f; ++i) {
        Steps(1);
        const float t = i * 0.02f;
        const float z = police.GetTransform().Position().z;
        const float kmh = glm::length(police.MainRigidbody()->Velocity()) * 3.6f;
        // The first half second is left out because the car is still pulling away from rest and
        // would count as stopped.
        if (slowSince < 0.f && kmh < 3.f && t > 0.5f) slowSince = t;
        if (stuckAt < 0.f && pilot.stuck.isStacked) {
            stuckAt = t;
            zAtStuck = z;
        }
        if (stuckAt >= 0.f) {
            backedTo = std::min(backedTo, z);
            const float into = t - stuckAt;
            // Both readings come from the middle of their phase, 1 s into the two seconds of
            // reversing and 2.5 s in for the second of driving forward, so a small shift in the
            // changeover does not matter.
            if (into > 0.9f && into < 1.1f) reverseSteer = wheels[0]->SteerAngle();
            if (into > 2.4f && into < 2.6f) forwardSteer = wheels[0]->SteerAngle();
            if (!pilot.stuck.isStacked) freedAt = t;
        }
    }
    ASSERT_GE(slowSince, 0.f) << "the car came to a stand at the wall";
    ASSERT_GE(stuckAt, 0.f) << "and counted as stuck";
    // The stuck timer adds up slow time and is not reset by moving, so slow moments before
    // slowSince can shorten this gap a little; the tolerance leaves room for that.
    EXPECT_NEAR(stuckAt - slowSince, 3.f, 0.5f) << "after 3 s below 3 km/h";
    EXPECT_LT(backedTo, zAtStuck - 1.f) << "it backed away from the wall";
    ASSERT_GE(freedAt, 0.f);
    EXPECT_NEAR(freedAt - stuckAt, 3.f, 0.2f) << "2 s back, 1 s forward";
    EXPECT_NE(reverseSteer, 0.f);
    // A negative product means opposite signs, whichever side the recovery chose.
    EXPECT_LT(reverseSteer * forwardSteer, 0.f) << "the steering swaps for the way forward";
    EXPECT_TRUE(pilot.IsWorking()) << "and the chase goes on";
}

// Each case takes away one thing: a sensor is never built, the agent reference is cleared after
// building, and the model data is cleared before the pilot exists. All of it happens before
// InitChase, which must log the lack and leave the pilot idle.
TEST_F(AutopilotTest, ATemplateLackingWhatDrivingNeedsIsLoggedAndTheCarStands) {
    BuildRoads({{-20.f, -20.f, 20.f, 60.f}});
    struct Case {
        const char* what;
        int withoutSensor;
        bool withoutAgent, withoutModel;
        const char* log;
    } cases[] = {
        {"no left sensor", int(autopilot_driving::Sensor::Left), false, false, "no Left sensor"},
        {"no agent", -1, true, false, "no NavMeshAgent"},
        {"no model data", -1, false, true, "no model data"},
    };
    // Cars of earlier cases stay in the world, so each new one stands 10 m further along, at x =
    // -15, -5 and 5.
    float x = -15.f;
    for (const Case& c : cases) {
        DrivableCar& police = CarAt({x, 0.f, 0.f});
        x += 10.f;
        if (c.withoutModel) police.VehicleSpecificPrefab.Reset();
        Steps(5);
        Autopilot& pilot = Pilot(police, c.withoutSensor);
        if (c.withoutAgent) pilot.NavMeshAgent.Reset();
        engine::LogCapture log;
        pilot.InitChase(police.MainRigidbody());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.what;
        EXPECT_FALSE(pilot.IsWorking()) << c.what;
        Steps(50);
        EXPECT_LT(glm::length(police.MainRigidbody()->Velocity()), 0.5f) << c.what << ": never launched";
    }
}

// The target is 150 m away and only half a second passes before the driver changes, so the chase
// cannot have ended by arriving.
TEST_F(AutopilotTest, TheHeroAtTheWheelEndsTheChase) {
    BuildRoads({{-20.f, -20.f, 20.f, 200.f}});
    DrivableCar& chased = CarAt({0.f, 0.f, 150.f});
    entry->LastDrivableVehicle.Reset(&chased);
    DrivableCar& police = CarAt({0.f, 0.f, 0.f});
    Steps(10);
    Autopilot& pilot = Pilot(police);
    pilot.InitChase(police.MainRigidbody());
    Steps(25);
    ASSERT_TRUE(pilot.IsWorking());
    // The hero's driver proxy, as his seat makes it.
    engine::SceneObject& hero = world->CreateObject("Hero");
    hero.SetActive(false);
    hero.AddComponent<game::Player>();
    auto* proxy = world->CreateObject("Hero Proxy").AddComponent<DriverStatus>();
    proxy->Init(&hero, true);
    ASSERT_TRUE(proxy->IsPlayer());
    // Nothing is called on the pilot: it has to notice the new driver by itself within the next
    // step, and leave no motor torque on the wheels.
    police.CurrentDriver.Reset(proxy);
    Steps(1);
    EXPECT_FALSE(pilot.IsWorking());
    for (engine::WheelCollider* w : wheels) EXPECT_EQ(w->MotorTorque(), 0.f);
}

TEST_F(AutopilotTest, ThreeRacersDriveALapOfCheckpointsAndFinishInTurn) {
    // A square loop of avenues, driven anticlockwise from the south-west corner.
    BuildRoads({{-10.f, -20.f, 10.f, 110.f}, {-10.f, 90.f, 110.f, 110.f}, {90.f, -20.f, 110.f, 110.f}, {-10.f, -20.f, 110.f, 10.f}});
    // Standings and result table are set up before any InitRace, since the racers are expected in
    // the standings as soon as the pilots have started.
    auto* standings = world->CreateObject("Standings").AddComponent<RacePositionController>();
    auto* screens = world->CreateObject("Race Screens").AddComponent<UiRaceManager>();
    auto* results = world->CreateObject("Result Table").AddComponent<ResultTableInfoPanel>();
    screens->resultTableInfoPanelView.Reset(results);
    std::vector<engine::Ref<engine::Transform>> checkpoints;
    for (const glm::vec3& p : {glm::vec3(0.f, 0.f, 100.f), glm::vec3(100.f, 0.f, 100.f), glm::vec3(100.f, 0.f, 0.f),
                               glm::vec3(0.f, 0.f, -5.f)}) {
        engine::SceneObject& o = world->CreateObject("Checkpoint");
        o.GetTransform().SetPosition(p);
        checkpoints.emplace_back(&o.GetTransform());
    }
    // The record is shared: the pilot gets the same Racer in InitRace, so the test can follow its
    // progress from here. The pilot stays null until the cars have had their first steps.
    struct Entrant {
        DrivableCar* car;
        Autopilot* pilot;
        std::shared_ptr<Racer> record;
    };
    std::vector<Entrant> entrants;
    const glm::vec3 grid[] = {{0.f, 0.f, 0.f}, {5.f, 0.f, -8.f}, {-5.f, 0.f, -8.f}};
    for (int i = 0; i < 3; ++i) {
        DrivableCar& car = CarAt(grid[i]);
        car.Owner().SetTag("Racer");
        auto* driver = world->CreateObject("Driver " + std::to_string(i)).AddComponent<DriverStatus>();
        car.CurrentDriver.Reset(driver);
        entrants.push_back({&car, nullptr, std::make_shared<Racer>(&car, "Racer " + std::to_string(i))});
    }
    Steps(10);
    for (Entrant& e : entrants) {
        e.pilot = &Pilot(*e.car);
        e.pilot->InitRace(checkpoints, e.record, 1);
        ASSERT_TRUE(e.pilot->IsWorking());
    }
    ASSERT_EQ(standings->GetRaceTable().size(), 3u) << "each racer joined the standings";

    bool sorted = true, progressed = false;
    for (int i = 0; i < 90 * 50 && results->Finishers().size() < 3; ++i) {
        Steps(1);
        const auto& table = standings->GetRaceTable();
        // Comparing neighbours is enough to prove the whole order, and a result of 0 lets level
        // racers stand either way round. One wrong step leaves sorted false for good.
        for (size_t k = 1; k < table.size(); ++k) sorted = sorted && table[k - 1]->CompareTo(*table[k]) <= 0;
        for (const Entrant& e : entrants) progressed = progressed || e.record->waypointIndex >= 2;
    }
    EXPECT_TRUE(sorted) << "the standings keep the one ahead first";
    EXPECT_TRUE(progressed);
    ASSERT_EQ(results->Finishers().size(), 3u) << "all three finished";
    for (size_t place = 0; place < 3; ++place) {
        EXPECT_EQ(results->Finishers()[place].place, int32_t(place) + 1);
        EXPECT_FALSE(results->Finishers()[place].isPlayer);
    }
    // No entrant is the player, so the player's position stays 0 while real places start at 1.
    EXPECT_EQ(results->GetPlayerPosition(), 0);
    for (const Entrant& e : entrants) {
        EXPECT_FALSE(e.pilot->IsWorking());
        EXPECT_EQ(e.car->Owner().Tag(), "Untagged") << "no racer any more";
        EXPECT_EQ(e.record->lap, 0) << "the record holds the last lap driven";
    }
}

}  // namespace
