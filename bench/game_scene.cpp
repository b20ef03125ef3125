// The demo city's game scene (content/Scenes/Game.json, about 1,300 objects and 1,000 static
// colliders on a square kilometre): loading it whole, navigation mesh included, and building
// the navigation mesh again on the loaded scene, beside gathering its geometry alone.

#include <benchmark/benchmark.h>

#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

// The settings the scene's builder carries.
engine::NavMeshBuildSettings CitySettings() {
    return {.agentRadius = 0.4f, .agentHeight = 1.8f, .agentClimb = 0.4f, .cellSize = 0.5f, .tileSize = 128};
}

void Open() {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
}

// A world with the game scene loaded (its navigation mesh built once already).
struct LoadedCity {
    LoadedCity() {
        Open();
        engine::PhysicsWorld::Install(world);
        engine::SceneLibrary::Of(world).LoadNow("Game");
    }
    engine::World world;
};

void BM_LoadGameScene(benchmark::State& state) {
    Open();
    for (auto _ : state) {
        engine::World world;
        engine::PhysicsWorld::Install(world);
        benchmark::DoNotOptimize(engine::SceneLibrary::Of(world).LoadNow("Game"));
    }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildCityNavMesh(benchmark::State& state) {
    LoadedCity city;
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::BuildFromScene(CitySettings()));
}
BENCHMARK(BM_BuildCityNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GatherCityGeometry(benchmark::State& state) {
    LoadedCity city;
    engine::NavMeshGeometry geometry;
    for (auto _ : state) {
        geometry.Clear();
        engine::NavMeshGeometry::CollectScene(city.world, geometry);
        benchmark::DoNotOptimize(geometry.TriangleCount());
    }
}
BENCHMARK(BM_GatherCityGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
