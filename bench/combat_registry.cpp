// The combat registry's questions over 500 registered NPCs (nearest entity, NPCs in range,
// the area alarm) beside a plain loop over the same positions; and the step hooks of 200
// human bodies beside those of 200 components that only count.

#include <benchmark/benchmark.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"

namespace {

// Measures position searches over a crowd of 500 NPCs, and the cost of a world frame holding 200
// human bodies. Each search benchmark builds its own Crowd, which sets up the hero and the NPCs
// and keeps a copy of their positions, so the registry and the plain loops search the same points.
// The searches are centred on (3, 0, 4) with a radius of 20. Throughput is reported per NPC or per
// body, which lets each pair be compared directly.
constexpr int kNpcs = 500;
constexpr float kRadius = 20.f;

// 500 NPCs spread over a 200 x 200 square, with a hero and the player manager.
struct Crowd {
    engine::World world;
    std::vector<glm::vec3> positions;
    game::BaseStatusNPC* disturber = nullptr;

    Crowd() {
        engine::Log::SetQuiet(true);
        world.CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        auto& hero = *world.CreateObject("Hero").AddComponent<game::Human>();
        hero.Faction = game::Faction::Player;
        hero.Init();
        game::EntityManager::Instance().RegisterPlayer(hero);
        uint32_t seed = 7;
        auto next = [&seed] {
            // A linear congruential generator; the unsigned product wraps modulo 2^32 by design.
            // Dropping the low 8 bits leaves 24, which a float holds exactly, so the quotient lies
            // in [0, 1) and the coordinates below in [-100, 100).
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < kNpcs; ++i) {
            engine::SceneObject& o = world.CreateObject("Npc");
            const glm::vec3 p(next() * 200.f - 100.f, 0.f, next() * 200.f - 100.f);
            o.GetTransform().SetPosition(p);
            auto* host = o.AddComponent<game::BaseNPC>();
            auto* status = o.AddComponent<game::BaseStatusNPC>();
            host->StatusNpc.Reset(status);
            // Every fourth NPC is police: 125 of them beside 375 civilians. Faction and host link
            // are both set before Init.
            status->Faction = i % 4 == 0 ? game::Faction::Police : game::Faction::Civilian;
            status->Init();
            positions.push_back(p);
            // The first NPC, a police one since i is 0, is kept to raise the alarm later.
            if (!disturber) disturber = status;
        }
        // One frame before any timing lets the new objects get through their first-frame work.
        world.Frame(0.02f);
    }
};

void BM_RegistryFind(benchmark::State& state) {
    Crowd crowd;
    auto& registry = game::EntityManager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(registry.Find(glm::vec3(3, 0, 4), kRadius, "Player"));
    // Each call counts as 500 items, however many entries the search really visits, to match the
    // plain loop's rate.
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_RegistryFind);

void BM_PlainNearestPosition(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        const glm::vec3* best = nullptr;
        // Comparing squared distances avoids a square root per NPC. The limit starts at 400 and
        // the test is strict, so a point exactly 20 away is not taken, and best stays null when
        // nobody is nearer.
        float bestSqr = kRadius * kRadius;
        for (const glm::vec3& p : crowd.positions) {
            const glm::vec3 d = p - glm::vec3(3, 0, 4);
            const float sqr = glm::dot(d, d);
            if (sqr < bestSqr) {
                bestSqr = sqr;
                best = &p;
            }
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_PlainNearestPosition);

void BM_RegistryNpcsInRange(benchmark::State& state) {
    Crowd crowd;
    auto& registry = game::EntityManager::Instance();
    // Declared outside the loop because clear keeps the capacity: once the vector has grown, later
    // iterations do not pay for allocation.
    std::vector<engine::Ref<game::BaseStatusNPC>> found;
    for (auto _ : state) {
        found.clear();
        registry.FindAllClosestNPCs(glm::vec3(3, 0, 4), kRadius, false, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_RegistryNpcsInRange);

void BM_PlainPositionsInRange(benchmark::State& state) {
    Crowd crowd;
    std::vector<const glm::vec3*> found;
    for (auto _ : state) {
        found.clear();
        // Here the edge of the circle counts as inside. The circle covers about 3.1% of the
        // square, so around 16 of the 500 positions should be found.
        for (const glm::vec3& p : crowd.positions)
            if (glm::distance(p, glm::vec3(3, 0, 4)) <= kRadius) found.push_back(&p);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_PlainPositionsInRange);

// The full alarm: the NPCs in range and in the hero's sight (one ray each), then the alarms.
void BM_RegistryOverallAlarm(benchmark::State& state) {
    Crowd crowd;
    auto& registry = game::EntityManager::Instance();
    for (auto _ : state) {
        // No world frame runs in this loop, so the clock would otherwise stand still and every
        // alarm after the first would fall within the reload time.
        crowd.world.GetClock().time += 2.0;  // past the disturber's reload time
        registry.OverallAlarm(crowd.disturber, nullptr, glm::vec3(3, 0, 4), kRadius);
    }
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_RegistryOverallAlarm);

// The least a component with a step hook can do, so its benchmark shows the cost of the world's
// frame and of calling the hook.
struct Counter : engine::Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

constexpr int kBodies = 200;

void BM_HumanBodySteps(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    for (int i = 0; i < kBodies; ++i) world.CreateObject("Body").AddComponent<game::Human>()->Init();
    // The first frame is left out of the timing, as it may carry one-off start work.
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);  // one step each
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_HumanBodySteps);

// Same object count and same frame as the human bodies, so the difference between the two results
// is what Human itself adds.
void BM_CountingComponentSteps(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    for (int i = 0; i < kBodies; ++i) world.CreateObject("Body").AddComponent<Counter>();
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_CountingComponentSteps);

}  // namespace
