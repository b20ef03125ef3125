// The demo city's simulation frame (every system, headless, no drawing) with its traffic: at
// the stored densities (4 cars, 7 pedestrians), at ten times the cars (the density slider at
// 40, which sets both maxima), and the same frame with the traffic switched off. Each fills
// the city for 80 s of play first (one car and one pedestrian a second), then times one 20 ms
// frame at a time; the differences are what the traffic costs. Run: ./build/bench_traffic_frame

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/TrafficManager.h"

namespace {

void PlayCity(benchmark::State& state, int density) {
    BenchPreferences preferences("bench-traffic-frame");
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    engine::Random::SetSeed(7u);
    auto world = std::make_unique<engine::World>();
    engine::PhysicsWorld::Install(*world);
    if (!engine::SceneLibrary::Of(*world).LoadNow("Game")) return state.SkipWithError("no game scene");
    for (int i = 0; i < 150; ++i) world->Frame(0.02f);  // past the traffic's start
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    if (!traffic) return state.SkipWithError("no traffic manager");
    if (density == 0) traffic->AllowSpawnTraffic(false);
    else if (density > 1) traffic->ChangeTrafficDensity(float(traffic->MaxCountVehicles * density));
    for (int i = 0; i < 80 * 50; ++i) world->Frame(0.02f);
    for (auto _ : state) world->Frame(0.02f);
    state.counters["cars"] = traffic->currentVehicleCount;
    state.counters["pedestrians"] = traffic->currentPedestrianCount;
}

void BM_CityFrameNoTraffic(benchmark::State& state) { PlayCity(state, 0); }
void BM_CityFrameTraffic(benchmark::State& state) { PlayCity(state, 1); }
void BM_CityFrameTenTimesTraffic(benchmark::State& state) { PlayCity(state, 10); }
BENCHMARK(BM_CityFrameNoTraffic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameTraffic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameTenTimesTraffic)->Unit(benchmark::kMillisecond);

}  // namespace
