// Animals roaming the street grid, and the watchdog that puts stuck agents back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/StreetGrid.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/population/animals/AnimalController.h"
#include "game/population/animals/NavMeshAgentMonitor.h"
#include "game/population/animals/StuckWatch.h"
#include "support/TestWorld.h"

namespace {

using game::AgentStuckLine;

// Frames of a power-of-two fraction of a second add up to whole check intervals exactly.
constexpr float kDt = 1.f / 32.f;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

size_t StuckLines(const engine::LogCapture& log) {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.text == AgentStuckLine;
    return n;
}

class WanderingTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::NavMesh::Build(grid.Geometry(), {.cellSize = 0.3f, .tileSize = 48}));
    }
    // A point of the street grid lifted onto the mesh, so that the agent does not settle there.
    glm::vec3 OnMesh(const glm::vec3& p) const {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 1.f, engine::NavMesh::AllAreas));
        return hit.position;
    }
    engine::NavMeshAgent& Walker(const glm::vec3& at, float speed) {
        engine::SceneObject& o = world->CreateObject("Walker");
        o.GetTransform().SetPosition(OnMesh(at));
        auto* a = o.AddComponent<engine::NavMeshAgent>();
        a->SetSpeed(speed);
        return *a;
    }
    game::AnimalController& Animal(const glm::vec3& at, float speed) {
        return *Walker(at, speed).Owner().AddComponent<game::AnimalController>();
    }
    void Run(float seconds) { Frames(int(seconds / kDt + 0.5f), kDt); }

    street_grid::Grid grid;
};

TEST_F(WanderingTest, AnimalHeadsSomewhereElseOnceItHasWalkedChangeDistance) {
    // It does not walk by itself here: the test carries it.
    game::AnimalController& animal = Animal(grid.Crossing(1, 1), 0.f);
    Run(kDt);
    engine::NavMeshAgent& agent = *animal.agent.Get();
    ASSERT_TRUE(agent.HasPath());
    const glm::vec3 first = agent.Destination();
    EXPECT_LE(Flat(first, grid.Crossing(1, 1)), animal.moveRadius + 0.1f);

    engine::Transform& t = animal.GetTransform();
    t.SetPosition(grid.Crossing(1, 1) + glm::vec3(4.8f, 0.f, 0.f));
    Run(kDt);
    EXPECT_EQ(agent.Destination(), first) << "not yet 5 units";

    const glm::vec3 there = grid.Crossing(1, 1) + glm::vec3(5.f, 0.f, 0.f);
    t.SetPosition(there);
    Run(kDt);
    EXPECT_NE(agent.Destination(), first);
    EXPECT_LE(Flat(agent.Destination(), there), animal.moveRadius + 0.1f);
    EXPECT_LT(Flat(animal.lastPosition, there), 0.05f) << "distance counts again from here";
}

TEST_F(WanderingTest, AnimalWalkingInPlaceGetsANewTargetAfterStuckDuration) {
    engine::LogCapture log;
    game::AnimalController& animal = Animal(grid.Crossing(2, 2), 0.f);
    Run(kDt);
    engine::NavMeshAgent& agent = *animal.agent.Get();
    const glm::vec3 first = agent.Destination();
    const glm::vec3 start = animal.GetTransform().Position();
    // Treading: a few centimetres to and fro every frame, never 0.1 from where it stood.
    float elapsed = kDt;
    auto tread = [&](float until) {
        for (; elapsed < until; elapsed += kDt) {
            const float dx = (int(elapsed / kDt) % 2) ? 0.04f : 0.f;
            animal.GetTransform().SetPosition(start + glm::vec3(dx, 0.f, 0.f));
            world->Frame(kDt);
        }
    };
    tread(4.5f);
    EXPECT_EQ(agent.Destination(), first);
    EXPECT_EQ(StuckLines(log), 0u);
    tread(5.5f);
    EXPECT_NE(agent.Destination(), first);
    EXPECT_EQ(StuckLines(log), 1u);
    EXPECT_EQ(animal.timeSinceLastMove, 0.f);
}

TEST_F(WanderingTest, AnimalsWanderTenMinutesWithoutStayingStuck) {
    engine::Random::SetSeed(67);
    std::vector<game::AnimalController*> animals;
    for (int i = 0; i <= grid.blocks; i += 2)
        for (int j = 0; j <= grid.blocks; j += 2) animals.push_back(&Animal(grid.Crossing(i, j), 3.5f));
    std::vector<glm::vec3> anchor, last;
    std::vector<float> anchoredAt(animals.size(), 0.f), longestStand(animals.size(), 0.f), walked(animals.size(), 0.f),
        stuckTime(animals.size(), 0.f);
    for (auto* a : animals) {
        anchor.push_back(a->GetTransform().Position());
        last.push_back(anchor.back());
    }
    bool everInBlock = false;
    for (float t = kDt; t <= 600.f; t += kDt) {
        world->Frame(kDt);
        for (size_t i = 0; i < animals.size(); ++i) {
            const glm::vec3 p = animals[i]->GetTransform().Position();
            everInBlock = everInBlock || grid.InBlock(p, 0.1f);
            walked[i] += Flat(p, last[i]);
            last[i] = p;
            // Moving on, or the watchdog sending it on (its stuck time starts over), ends a stand.
            const float stuckFor = animals[i]->timeSinceLastMove;
            if (Flat(p, anchor[i]) >= 0.1f || stuckFor < stuckTime[i]) anchor[i] = p, anchoredAt[i] = t;
            stuckTime[i] = stuckFor;
            longestStand[i] = std::max(longestStand[i], t - anchoredAt[i]);
        }
    }
    EXPECT_FALSE(everInBlock);
    for (size_t i = 0; i < animals.size(); ++i) {
        // Standing at its target, or stuck, it is sent on within the watchdog's 5 s and the check
        // it stopped in, give or take its last creep as it brakes.
        EXPECT_LE(longestStand[i], 5.f + 1.f + 0.25f) << "animal " << i;
        EXPECT_GT(walked[i], 300.f) << "animal " << i;
    }
}

TEST_F(WanderingTest, AnimalWithoutAgentIsLoggedAndStands) {
    engine::LogCapture log;
    engine::SceneObject& o = world->CreateObject("Deer");
    o.GetTransform().SetPosition(grid.Crossing(0, 0));
    o.AddComponent<game::AnimalController>();
    Run(2.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animal Deer has no navigation agent"));
}

TEST_F(WanderingTest, MonitorWarpsAnAgentThatNeverMovesEveryStuckDuration) {
    struct Case {
        const char* name;
        bool agentElsewhere;  // the agent on another object, set in the field
        glm::vec3 start;
        std::vector<std::pair<float, size_t>> linesBy;  // seconds run so far, lines seen
    };
    const glm::vec3 target = OnMesh(grid.Crossing(3, 1));
    const std::vector<Case> cases = {
        // Standing on its warp target, it is put there again every 5 s.
        {"at its target", false, target, {{4.5f, 0}, {5.5f, 1}, {9.5f, 1}, {10.5f, 2}, {15.5f, 3}}},
        // Elsewhere: moved there at 5 s; the next check takes the warp for a move.
        {"elsewhere", true, grid.Crossing(0, 0), {{4.5f, 0}, {5.5f, 1}, {10.5f, 1}, {11.5f, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::NavMeshAgent& agent = Walker(c.start, 3.5f);
        engine::SceneObject& watch = c.agentElsewhere ? world->CreateObject("Watch") : agent.Owner();
        auto* monitor = watch.AddComponent<game::NavMeshAgentMonitor>();
        if (c.agentElsewhere) monitor->agent.Reset(&agent);
        monitor->newPosition = target;
        float ran = 0.f;
        for (const auto& [by, lines] : c.linesBy) {
            Run(by - ran);
            ran = by;
            EXPECT_EQ(StuckLines(log), lines) << "after " << by << " s";
            if (lines > 0) {
                EXPECT_LT(Flat(agent.GetTransform().Position(), target), 0.1f) << "after " << by << " s";
            }
        }
        world->DestroyImmediate(&agent.Owner());
        if (c.agentElsewhere) world->DestroyImmediate(&watch);
    }
}

TEST_F(WanderingTest, MonitorLeavesAWalkingAgentAlone) {
    engine::LogCapture log;
    engine::NavMeshAgent& agent = Walker(grid.Crossing(0, 0), 1.f);
    auto* monitor = agent.Owner().AddComponent<game::NavMeshAgentMonitor>();
    monitor->newPosition = grid.Crossing(4, 4);
    ASSERT_TRUE(agent.SetDestination(grid.Crossing(0, 4)));
    Run(20.f);
    EXPECT_EQ(StuckLines(log), 0u);
    EXPECT_GT(Flat(agent.GetTransform().Position(), grid.Crossing(0, 0)), 15.f);
}

}  // namespace
