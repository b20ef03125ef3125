// Agents walking the street grid.
#include <gtest/gtest.h>

#include <limits>

#include "StreetGrid.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Distance on the ground plane. Height is left out because the mesh surface can lie up to about a
// cell away from the ground.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Fixture that builds the navigation mesh of a default street grid before a test body runs. That
// grid is 110 m wide, with blocks of 20 m and streets of 6 m, so crossing (i, j) lies at x = 3 +
// 26 * i and z = 3 + 26 * j.
class NavAgentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so tests can count on a mesh
        // being there.
        ASSERT_TRUE(NavMesh::Build(grid.Geometry(), {.cellSize = 0.3f, .tileSize = 48}));
    }
    // The position is set before the component is added, because callers check IsOnNavMesh and set
    // destinations without running a frame first. The world holds the object; the reference is
    // only good while that object lives.
    NavMeshAgent& Agent(const glm::vec3& at, float speed = 5.f) {
        SceneObject& o = world->CreateObject("Walker");
        o.GetTransform().SetPosition(at);
        auto* a = o.AddComponent<NavMeshAgent>();
        a->SetSpeed(speed);
        return *a;
    }
    // Runs frames until the agent stands within `near` of its destination (or a limit).
    int WalkUntilThere(NavMeshAgent& a, float near = 0.1f, int limit = 3000) {
        // Returns the number of frames used, or -1 when the limit runs out, so callers check for a
        // result above 0. The default limit of 3000 frames is 100 seconds of world time.
        for (int i = 0; i < limit; ++i) {
            world->Frame(1.f / 30.f);
            // HasPath is needed because RemainingDistance is 0 without a path, which would look
            // like an arrival. The speed test keeps an agent that is still braking from counting
            // as there.
            if (a.HasPath() && !a.PathPending() && a.RemainingDistance() <= near &&
                glm::length(a.Velocity()) < 1e-3f)
                return i + 1;
        }
        return -1;
    }
    street_grid::Grid grid;
};

TEST_F(NavAgentTest, WalksItsPathAndStopsAtTheDestination) {
    NavMeshAgent& a = Agent(grid.Crossing(0, 0));
    ASSERT_TRUE(a.IsOnNavMesh());
    ASSERT_TRUE(a.SetDestination(grid.Crossing(1, 1)));
    EXPECT_TRUE(a.HasPath());
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::PathComplete);
    NavMeshPath planned;
    ASSERT_TRUE(NavMesh::CalculatePath(grid.Crossing(0, 0), grid.Crossing(1, 1), NavMesh::AllAreas, planned));
    EXPECT_NEAR(a.RemainingDistance(), planned.Length(), 0.05f);
    // The straight line between the crossings is 26 * 1.414 = 36.8 m and cuts through block (0,
    // 0), so a valid path has to be longer.
    EXPECT_GT(a.RemainingDistance(), glm::distance(grid.Crossing(0, 0), grid.Crossing(1, 1)) + 1.f) << "round the corner";
    // The first corner is where the street turns; the agent wants to go there at full speed.
    const glm::vec3 corner = a.SteeringTarget();
    // Block (0, 0) spans 6 to 26, so its far corner at (6, 26) is about 23 m from the start at (3,
    // 3). A steering target beyond 20 m is thus the turn and not some point early in the street.
    EXPECT_GT(glm::distance(corner, grid.Crossing(0, 0)), grid.block);
    EXPECT_NEAR(glm::length(a.DesiredVelocity()), 5.f, 1e-3f);
    EXPECT_EQ(a.Velocity(), glm::vec3(0.f)) << "it has not moved yet";

    bool everInBlock = false;
    int frames = 0;
    for (; frames < 600; ++frames) {
        world->Frame(1.f / 30.f);
        // The margin shrinks the block, so only a position more than 0.1 m inside a wall counts
        // and brushing along it does not.
        everInBlock = everInBlock || grid.InBlock(a.GetTransform().Position(), 0.1f);
        if (a.RemainingDistance() < 0.05f && glm::length(a.Velocity()) < 1e-3f) break;
    }
    EXPECT_FALSE(everInBlock);
    const float seconds = float(frames) / 30.f;
    // Covering the planned length at a constant 5 m/s is the fastest possible trip. The upper
    // bound adds 3 seconds to that.
    EXPECT_GT(seconds, planned.Length() / 5.f) << "no faster than its speed";
    EXPECT_LT(seconds, planned.Length() / 5.f + 3.f) << "with time to speed up, turn and brake";
    EXPECT_LT(Flat(a.GetTransform().Position(), grid.Crossing(1, 1)), 0.1f);
    EXPECT_EQ(a.DesiredVelocity(), glm::vec3(0.f));
}

TEST_F(NavAgentTest, StoppingDistanceSpeedAndTurning) {
    NavMeshAgent& a = Agent(grid.Crossing(0, 0), 2.f);
    a.SetStoppingDistance(3.f);
    // At 100 m/s2 one frame of 0.1 s could add 10 m/s, so the agent reaches its speed limit of 2
    // within the single frame below.
    a.SetAcceleration(100.f);
    ASSERT_TRUE(a.SetDestination(grid.Crossing(0, 1)));
    world->Frame(0.1f);
    EXPECT_NEAR(glm::length(a.Velocity()), 2.f, 1e-3f);
    // Heading +z; the object turns towards it at its angular speed.
    EXPECT_GT(a.Velocity().z, 1.9f);
    // The agent halts about 3 m short, so the default nearness of 0.1 would never be met and the
    // walk would return -1.
    ASSERT_GT(WalkUntilThere(a, 3.05f), 0);
    EXPECT_NEAR(a.RemainingDistance(), 3.f, 0.2f);
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 0.f, 1.f);
}

TEST_F(NavAgentTest, StoppedAgentsStandAndWarpedAgentsDropTheirPath) {
    NavMeshAgent& a = Agent(grid.Crossing(0, 0));
    // The goal is 78 m away, far more than the agent can cover in the frames below, so it is still
    // under way when it is stopped.
    ASSERT_TRUE(a.SetDestination(grid.Crossing(0, 3)));
    Frames(10, 1.f / 30.f);
    a.SetIsStopped(true);
    Frames(30, 1.f / 30.f);
    EXPECT_EQ(glm::length(a.Velocity()), 0.f);
    EXPECT_EQ(a.DesiredVelocity(), glm::vec3(0.f)) << "a stopped agent wants to stand";
    const glm::vec3 stood = a.GetTransform().Position();
    Frames(5, 1.f / 30.f);
    EXPECT_EQ(a.GetTransform().Position(), stood);
    // Stopping keeps the path, which is why the agent can walk on below without a new
    // SetDestination.
    EXPECT_TRUE(a.HasPath());
    a.SetIsStopped(false);
    Frames(5, 1.f / 30.f);
    EXPECT_GT(glm::distance(a.GetTransform().Position(), stood), 0.1f);

    // The target is 1 m above the ground; the agent is put on the mesh surface beneath it, not
    // left in the air.
    ASSERT_TRUE(a.Warp(grid.Crossing(4, 4) + glm::vec3(0, 1, 0)));
    EXPECT_FALSE(a.HasPath());
    EXPECT_LT(Flat(a.GetTransform().Position(), grid.Crossing(4, 4)), 0.01f);
    EXPECT_NEAR(a.GetTransform().Position().y, 0.f, 0.25f) << "on the mesh, which lies within a cell of the ground";
    // A warp to a point without mesh fails and also takes the agent off the mesh it stood on.
    EXPECT_FALSE(a.Warp({500, 0, 500}));
    EXPECT_FALSE(a.IsOnNavMesh());
}

TEST_F(NavAgentTest, OffTheMeshNothingMovesAndTheTimeScaleHoldsAgents) {
    LogCapture log;
    // The ground covers 0 to 110 on both axes, so this position is some 50 m outside it.
    NavMeshAgent& lost = Agent({-50, 0, -50});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination(grid.Crossing(0, 0)));
    EXPECT_TRUE(log.Contains("not close enough to the navigation mesh"));
    NavMeshPath path;
    EXPECT_FALSE(lost.CalculatePath(grid.Crossing(0, 0), path));

    NavMeshAgent& a = Agent(grid.Crossing(0, 0));
    ASSERT_TRUE(a.SetDestination(grid.Crossing(2, 0)));
    world->GetClock().timeScale = 0.f;
    Frames(20);
    // Exact equality includes the height, so with time held the agent does not even settle onto
    // the mesh surface.
    EXPECT_EQ(a.GetTransform().Position(), grid.Crossing(0, 0));
    a.SetEnabled(false);
    EXPECT_FALSE(a.IsOnNavMesh());
    EXPECT_FALSE(a.HasPath());
}

TEST_F(NavAgentTest, PathsCanBeMadeAheadAndSampledForAreas) {
    NavMeshAgent& a = Agent(grid.Crossing(0, 0));
    NavMeshPath path;
    ASSERT_TRUE(a.CalculatePath(grid.Crossing(2, 0), path));
    EXPECT_FALSE(a.HasPath()) << "calculating does not follow";
    ASSERT_TRUE(a.SetPath(path));
    EXPECT_TRUE(a.HasPath());
    EXPECT_NEAR(a.RemainingDistance(), path.Length(), 0.1f);
    EXPECT_NEAR(glm::distance(a.Destination(), grid.Crossing(2, 0)), 0.f, 0.3f);

    NavMeshHit hit;
    // The return value tells whether sampling ended before the asked distance. The path is about
    // 52 m long, so 10 m gives false and 500 m gives true.
    EXPECT_FALSE(a.SamplePathPosition(NavMesh::AllAreas, 10.f, hit)) << "the path runs on past 10 m";
    EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
    EXPECT_TRUE(a.SamplePathPosition(NavMesh::AllAreas, 500.f, hit)) << "the path ends first";
    EXPECT_NEAR(glm::distance(hit.position, grid.Crossing(2, 0)), 0.f, 0.3f);
    EXPECT_TRUE(a.SamplePathPosition(0, 10.f, hit)) << "no area allowed: stops at once";
    EXPECT_EQ(hit.distance, 0.f);
    // The mask names the area found where sampling stopped, even though the filter let no area
    // through.
    EXPECT_EQ(hit.mask, 1 << kNavAreaWalkable);

    a.ResetPath();
    EXPECT_FALSE(a.HasPath());
    EXPECT_EQ(a.RemainingDistance(), 0.f);
    // A target off the streets: the nearest reachable point, as a partial path when unreachable.
    ASSERT_TRUE(a.SetDestination(grid.Crossing(1, 1) + glm::vec3(4.f, 0.f, 0.f)));
    EXPECT_NE(a.PathStatus(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavAgentTest, CarvingAcrossThePathSendsTheAgentAround) {
    NavMeshAgent& a = Agent(grid.Crossing(0, 0));
    ASSERT_TRUE(a.SetDestination(grid.Crossing(2, 0)));
    const float direct = a.RemainingDistance();
    Frames(10, 1.f / 30.f);
    SceneObject& o = world->CreateObject("Van");
    o.GetTransform().SetPosition((grid.Crossing(1, 0) + grid.Crossing(2, 0)) * 0.5f);
    auto* van = o.AddComponent<NavMeshObstacle>();
    // Centred at z = 3 with a depth of 8, the van spans -1 to 7 and closes the whole street from 0
    // to 6.
    van->SetSize({2.f, 3.f, grid.street + 2.f});
    van->SetCarving(true);
    world->Frame(1.f / 30.f);
    world->Frame(1.f / 30.f);
    // The direct way is about 52 m, and the detour goes up one side of a block and down the other,
    // at least 40 m more. The 10 m of slack covers what was already walked and the corners cut.
    EXPECT_GT(a.RemainingDistance(), direct + 2.f * grid.block - 10.f) << "planned around the next block";
    bool touched = false;
    for (int i = 0; i < 1500 && !(a.RemainingDistance() < 0.05f && glm::length(a.Velocity()) < 1e-3f); ++i) {
        world->Frame(1.f / 30.f);
        const glm::vec3 p = a.GetTransform().Position();
        // A frame moves the agent about 0.17 m at most, so it could not slip through this circle
        // of 1 m radius between two checks.
        touched = touched || Flat(p, o.GetTransform().Position()) < 1.f;
    }
    EXPECT_FALSE(touched);
    EXPECT_LT(Flat(a.GetTransform().Position(), grid.Crossing(2, 0)), 0.1f);
}

TEST_F(NavAgentTest, AnAgentOnAMovingObjectGoesWithIt) {
    // An agent riding a car plans from wherever the car takes it.
    SceneObject& car = world->CreateObject("Car");
    car.GetTransform().SetPosition(grid.Crossing(0, 0));
    SceneObject& nav = world->CreateObject("Navigator");
    // Parenting comes before the component, so the agent starts at the car's crossing and not at
    // the world origin.
    nav.GetTransform().SetParent(&car.GetTransform(), false);
    auto* a = nav.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination(grid.Crossing(0, 4)));
    for (int i = 0; i < 60; ++i) {
        car.GetTransform().Translate({0.f, 0.f, 0.5f}, true);
        // Without this reset the agent's own steps would add up on top of the car's motion.
        nav.GetTransform().SetLocalPosition({0, 0, 0});  // the car keeps its navigator in place
        world->Frame(1.f / 30.f);
    }
    // The car covers 60 * 0.5 = 30 m. The extra 1 m with its tolerance leaves room for the agent
    // planning slightly ahead of the car.
    EXPECT_NEAR(a->NextPosition().z, grid.Crossing(0, 0).z + 30.f + 1.f, 1.5f);
    EXPECT_GT(a->DesiredVelocity().z, 0.f);
    EXPECT_NEAR(a->RemainingDistance(), grid.Crossing(0, 4).z - a->NextPosition().z, 0.5f);
}

TEST_F(NavAgentTest, ScenesBuildTheirMeshAndPlaceTheirAgents) {
    // The fixture has already built the street mesh, so without this the IsBuilt check below would
    // pass whatever the scene does.
    NavMesh::Clear();
    // The dog is listed before the builder, so the agent has to cope with a mesh that appears
    // after it. The shed covers x -5 to 5 and z 4 to 6.
    testing_support::WriteFile(contentDir, "Scenes/Yard.json", R"({ "objects": [
      { "name": "Ground", "components": [ { "type": "NavMeshSource", "fields": { "Size": [40, 1, 40], "Center": [0, -0.5, 0] } } ] },
      { "name": "Shed", "position": [0, 0, 5], "components": [ { "type": "NavMeshSource", "fields": {
          "Size": [10, 4, 2], "Center": [0, 2, 0], "Area": 1 } } ] },
      { "name": "Dog", "position": [0, 0, 0], "components": [ { "type": "NavMeshAgent", "fields": { "Speed": 6, "Radius": 0.4 } } ] },
      { "name": "Builder", "components": [ { "type": "NavMeshBuilder", "fields": { "Settings": { "CellSize": 0.2, "TileSize": 32 } } } ] } ] })");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Yard"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_TRUE(NavMesh::IsBuilt());
    auto* dog = world->Find("Dog")->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(dog->Speed(), 6.f);
    Frames(1);
    EXPECT_TRUE(dog->IsOnNavMesh()) << "placed once the mesh exists";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 10}, NavMesh::AllAreas, path));
    // Rounding the shed at (5, 4) and (5, 6) takes 6.4 + 2 + 6.4 = 14.8 m, against 10 m straight
    // through it.
    EXPECT_GT(path.Length(), 10.f + 2.f) << "around the shed";
}

}  // namespace
