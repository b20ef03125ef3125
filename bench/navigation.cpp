// Navigation on a generated city of 8 x 8 blocks (214 m across): path queries between street
// crossings, and frames of 200 agents walking to crossings across town.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/engine/navigation/StreetGrid.h"

namespace {

street_grid::Grid City() { return street_grid::Grid{8, 20.f, 6.f}; }

void BuildCity(engine::World&) {
    engine::Log::SetQuiet(true);
    engine::NavMesh::Build(City().Geometry(), {.cellSize = 0.3f, .tileSize = 48});
}

glm::vec3 RandomCrossing(engine::RandomGenerator& r, const street_grid::Grid& g) {
    return g.Crossing(r.Range(0, g.blocks + 1), r.Range(0, g.blocks + 1));
}

void BM_NavMeshBuild(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    engine::Log::SetQuiet(true);
    const auto geometry = City().Geometry();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(geometry, {.cellSize = 0.3f, .tileSize = 48}));
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    const auto grid = City();
    engine::RandomGenerator r(7);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 256; ++i) pairs.emplace_back(RandomCrossing(r, grid), RandomCrossing(r, grid));
    engine::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(engine::NavMesh::CalculatePath(a, b, engine::NavMesh::AllAreas, path));
    }
}
BENCHMARK(BM_PathQuery);

void BM_AgentsFrame(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    const auto grid = City();
    engine::RandomGenerator r(11);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& o = world.CreateObject("Walker");
        o.GetTransform().SetPosition(RandomCrossing(r, grid));
        auto* a = o.AddComponent<engine::NavMeshAgent>();
        a->SetSpeed(r.Range(2.f, 6.f));
        a->SetDestination(RandomCrossing(r, grid));
        agents.push_back(a);
    }
    for (auto _ : state) {
        world.Frame(1.f / 30.f);
        state.PauseTiming();
        for (auto* a : agents)
            if (!a->HasPath() || a->RemainingDistance() < 0.5f) a->SetDestination(RandomCrossing(r, grid));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AgentsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
