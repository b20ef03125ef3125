// A frame of a world that carries the idle rating prompts (the in-play prompt counting towards
// its next showing, the menu's rating panel and the answer that opens its dialog, the
// notification permission done at its start), beside a frame of the same world without them:
// waiting to ask must cost nothing worth measuring.

#include <benchmark/benchmark.h>

#include "BenchPreferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/Kelm_NotificationPermission.h"
#include "game/services/RateUsPopup.h"
#include "game/services/rating/PluginCallbacksTest.h"
#include "game/shell/menu/RateUsMenu.h"

namespace {

// A hundred objects with nothing to do, so both sides run the same frame around the prompts.
void Populate(engine::World& world) {
    for (int i = 0; i < 100; ++i) world.CreateObject("Prop");
}

void BM_FrameWithIdleRatingPrompts(benchmark::State& state) {
    BenchPreferences preferences("idle-rating");
    // Shown once already, and the next showing far off: the prompt only counts.
    game::RateUsPopup::SetIsFirstTimeRateUsDisplayed(true);
    game::KelmRemoteConfig::Rate_us_popup = 1000000;
    engine::World world;
    Populate(world);
    world.CreateObject("RateUs").AddComponent<game::RateUsPopup>();
    world.CreateObject("Menu").AddComponent<game::RateUsMenu>();
    engine::SceneObject& services = world.CreateObject("Services");
    services.AddComponent<game::PluginCallbacksTest>();
    services.AddComponent<game::Kelm_NotificationPermission>();
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
    game::KelmRemoteConfig::ResetToDefaults();
}
BENCHMARK(BM_FrameWithIdleRatingPrompts)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutRatingPrompts(benchmark::State& state) {
    BenchPreferences preferences("idle-rating-none");
    engine::World world;
    Populate(world);
    world.CreateObject("RateUs");
    world.CreateObject("Menu");
    world.CreateObject("Services");
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWithoutRatingPrompts)->Unit(benchmark::kMicrosecond);

}  // namespace
