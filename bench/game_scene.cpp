// The demo city's game scene (content/Scenes/Game.json, about 4,900 objects and 1,100 static
// colliders on a square kilometre): loading it whole, its navigation mesh loaded from the bake;
// on the loaded scene the mesh built again, from its gathered geometry made from a bake beside
// built afresh, and gathering the geometry alone.

#include <benchmark/benchmark.h>

#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/navigation/NavMeshData.h"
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

// The mesh of the loaded scene's geometry from its bake's file bytes (read and checked, its
// tiles made from the layers), beside building it from the same geometry.
void BM_CityNavMeshFromBake(benchmark::State& state) {
    LoadedCity city;
    engine::NavMeshGeometry geometry;
    engine::NavMeshGeometry::CollectScene(city.world, geometry);
    const auto built = engine::NavMeshData::Build(geometry, CitySettings());
    const std::vector<uint8_t> file = engine::EncodeNavMeshBake(built->Bake());
    for (auto _ : state) {
        engine::NavMeshBake bake;
        std::string why;
        engine::DecodeNavMeshBake(file, bake, why);
        benchmark::DoNotOptimize(engine::NavMeshData::Build(geometry, CitySettings(), 0, &bake));
    }
}
BENCHMARK(BM_CityNavMeshFromBake)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CityNavMeshBuilt(benchmark::State& state) {
    LoadedCity city;
    engine::NavMeshGeometry geometry;
    engine::NavMeshGeometry::CollectScene(city.world, geometry);
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshData::Build(geometry, CitySettings()));
}
BENCHMARK(BM_CityNavMeshBuilt)->Unit(benchmark::kMillisecond)->Iterations(3);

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
