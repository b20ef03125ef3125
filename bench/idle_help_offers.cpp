// A frame of a world whose help manager (with a help of each kind) waits for a shortage and
// whose fuel countdown runs, beside a frame of the same world without them: idle help offers
// and the fuel timer must cost nothing worth measuring.

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/services/FreeMoneyManager.h"
#include "game/services/HelpfulAds.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/vehicles/fuel/Functionality_Manager.h"

namespace {

// A hundred objects with nothing to do, so both sides run the same frame around the offers.
void Populate(engine::World& world) {
    engine::Log::SetQuiet(true);
    for (int i = 0; i < 100; ++i) world.CreateObject("Prop");
}

template <class T>
void Help(engine::World& world, engine::SceneObject& parent) {
    engine::SceneObject& o = world.CreateObject("Help");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    o.AddComponent<T>();
}

void BM_FrameWithIdleHelpOffersAndFuelTimer(benchmark::State& state) {
    engine::World world;
    Populate(world);
    engine::SceneObject& helps = world.CreateObject("Helps");
    Help<game::HealingAds>(world, helps);
    Help<game::TimeAds>(world, helps);
    Help<game::SecondBreathAds>(world, helps);
    Help<game::RepairAds>(world, helps);
    Help<game::MoneyAds>(world, helps);
    Help<game::AmmoAds>(world, helps);
    helps.AddComponent<game::HelpfullAdsManager>();
    engine::SceneObject& button = world.CreateObject("FreeMoney");
    button.AddComponent<game::FreeMoneyManager>()->MoneyButton.Reset(&button);
    game::Functionality_Manager::panelShownForSession = false;
    auto* fuel = world.CreateObject("Fuel").AddComponent<game::Functionality_Manager>();
    fuel->FuelPanelDelay = 1e9f;
    fuel->StartFuelConsumptionForVehicle();
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
    if (!fuel->FuelTimerRunning()) state.SkipWithError("the fuel countdown is not running");
    for (auto _ : state) world.Frame(1.f / 60.f);
    engine::Log::SetOutputLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FrameWithIdleHelpOffersAndFuelTimer)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutHelpOffers(benchmark::State& state) {
    engine::World world;
    Populate(world);
    engine::SceneObject& helps = world.CreateObject("Helps");
    for (int i = 0; i < 6; ++i) world.CreateObject("Help").GetTransform().SetParent(&helps.GetTransform(), false);
    world.CreateObject("FreeMoney");
    world.CreateObject("Fuel");
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWithoutHelpOffers)->Unit(benchmark::kMicrosecond);

}  // namespace
