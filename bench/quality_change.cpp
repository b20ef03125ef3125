// A graphics level chosen in the running demo city, with its traffic out: the frame in which the
// level changes (the stored level and densities, the running traffic's maxima, the waiting
// panel, the settings widgets told) beside the same frame without a change, and the bare
// writes of the same settings to the save store. Each alternates low and ultra, so every
// iteration is a real change. Run: ./build/bench_quality_change

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/QualityManager.h"

namespace {

std::unique_ptr<engine::World> RunningCity(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    engine::Random::SetSeed(7u);
    auto world = std::make_unique<engine::World>();
    engine::PhysicsWorld::Install(*world);
    if (!engine::SceneLibrary::Of(*world).LoadNow("Game")) {
        state.SkipWithError("no game scene");
        return nullptr;
    }
    for (int i = 0; i < 20 * 50; ++i) world->Frame(0.02f);  // the traffic out
    return world;
}

void BM_CityFrame(benchmark::State& state) {
    BenchPreferences preferences("bench-quality-frame");
    auto world = RunningCity(state);
    if (!world) return;
    for (auto _ : state) world->Frame(0.02f);
}

void BM_CityFrameWithAQualityChange(benchmark::State& state) {
    BenchPreferences preferences("bench-quality-change");
    auto world = RunningCity(state);
    if (!world) return;
    bool low = false;
    for (auto _ : state) {
        low = !low;
        game::QualityManager::ChangeQuality(low ? game::QualityLvls::Low : game::QualityLvls::Ultra, true);
        world->Frame(0.02f);
    }
}

void BM_BareSettingWrites(benchmark::State& state) {
    BenchPreferences preferences("bench-quality-writes");
    bool low = false;
    for (auto _ : state) {
        low = !low;
        game::QualityManager::SetQualityLevel(low ? 6 : 9);
        game::BaseProfile::StoreValue<int32_t>(low ? 3 : 7, "MaxCountPedestrians");
        game::BaseProfile::StoreValue<int32_t>(low ? 3 : 4, "MaxCountVehicles");
        engine::Preferences().SetInt("CamFar", 15000);
        engine::Preferences().Flush();
    }
}

BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameWithAQualityChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSettingWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
