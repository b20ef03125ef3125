// A frame of a world that carries the services object with every ad format loaded and nothing
// on screen, beside a frame of the same world without it: the idle ad controller and the local
// stand-ins it talks to must cost nothing worth measuring.

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/NativeAdBoard.h"
#include "game/services/AdController.h"
#include "game/services/KelmAdmobManager.h"
#include "game/services/KelmAnalysisManager.h"
#include "game/services/Kelm_NotificationPermission.h"
#include "game/services/RateUsPopup.h"
#include "game/services/secondnetwork/NativeAdExitHandler.h"

namespace {

// A hundred objects with nothing to do, so both sides run the same frame around the services.
void Populate(engine::World& world) {
    engine::Log::SetQuiet(true);
    for (int i = 0; i < 100; ++i) world.CreateObject("Prop");
}

void BM_FrameWithIdleAdController(benchmark::State& state) {
    engine::World world;
    Populate(world);
    engine::SceneObject& services = world.CreateObject("Services");
    services.AddComponent<game::AdController>();
    services.AddComponent<game::KelmAnalysisManager>();
    services.AddComponent<game::KelmAdmobManager>();
    for (int i = 0; i < 240; ++i) world.Frame(1.f / 60.f);  // up, every format loaded
    if (!game::AdController::instance.Get() || !game::AdController::instance->isSdkInitialized) state.SkipWithError("not started");
    for (auto _ : state) world.Frame(1.f / 60.f);
    engine::Log::SetOutputLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FrameWithIdleAdController)->Unit(benchmark::kMicrosecond);

// The same, with the idle components that wait beside it: the rating prompt counting towards
// its first showing, the second network's banner on the screen, the notification permission
// (which did its work at start) and a native-ad board with its exit handler nobody walks into.
void BM_FrameWithIdleRatingBannerAndBoard(benchmark::State& state) {
    engine::World world;
    Populate(world);
    engine::SceneObject& services = world.CreateObject("Services");
    services.AddComponent<game::AdController>();
    services.AddComponent<game::KelmAnalysisManager>();
    game::KelmAdmobManager* second = services.AddComponent<game::KelmAdmobManager>();
    services.AddComponent<game::Kelm_NotificationPermission>();
    world.CreateObject("RateUs").AddComponent<game::RateUsPopup>();
    engine::SceneObject& board = world.CreateObject("Ad Board");
    board.AddComponent<engine::NativeAdBoard>();
    board.AddComponent<game::NativeAdExitHandler>();
    second->InitializeAdMob();
    for (int i = 0; i < 240; ++i) world.Frame(1.f / 60.f);
    second->ShowBanner();
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);
    if (!second->bannerView) state.SkipWithError("no banner");
    for (auto _ : state) world.Frame(1.f / 60.f);
    engine::Log::SetOutputLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FrameWithIdleRatingBannerAndBoard)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutServices(benchmark::State& state) {
    engine::World world;
    Populate(world);
    world.CreateObject("Services");
    for (int i = 0; i < 240; ++i) world.Frame(1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWithoutServices)->Unit(benchmark::kMicrosecond);

}  // namespace
