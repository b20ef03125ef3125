// The game scene up to its first playable frame, loaded behind the play-time loading screen
// (a background load whose activation the screen holds, released at once) beside the bare
// load of the same scene. Both build the same content, the same navigation mesh and run the
// same start hooks; the counters split each load into content, navigation and start hooks
// (the first frame after the scene is in), and the loading screen's frames before it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "game/runtime/scenes/SceneLoader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Split {
    double content = 0, navigation = 0, start = 0, screen = 0;
    void Report(benchmark::State& state) const {
        const auto avg = benchmark::Counter::kAvgIterations;
        state.counters["content_ms"] = benchmark::Counter(content, avg);
        state.counters["navigation_ms"] = benchmark::Counter(navigation, avg);
        state.counters["start_hooks_ms"] = benchmark::Counter(start, avg);
        state.counters["loading_screen_ms"] = benchmark::Counter(screen, avg);
    }
};

double NavigationMs(engine::World& world) {
    const engine::NavigationSystem* navigation = world.GetSystem<engine::NavigationSystem>();
    return navigation ? navigation->LastBuildMilliseconds() : 0.0;
}

// Runs `load` (world, split) once per iteration on a fresh world with a fresh store.
template <class F>
void Measure(benchmark::State& state, F load) {
    BenchPreferences prefs("bench-scene-loading");
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    Split split;
    for (auto _ : state) {
        engine::World world;
        engine::PhysicsWorld::Install(world);
        load(world, split);
    }
    split.Report(state);
}

void BM_GameSceneBareLoad(benchmark::State& state) {
    Measure(state, [](engine::World& world, Split& split) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::SceneLibrary::Of(world).LoadNow("Game"));
        const auto t1 = Clock::now();
        world.Frame(kFrame);
        const auto t2 = Clock::now();
        const double navigation = NavigationMs(world);
        split.navigation += navigation;
        split.content += Ms(t0, t1) - navigation;
        split.start += Ms(t1, t2);
    });
}
BENCHMARK(BM_GameSceneBareLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameSceneBehindTheLoadingScreen(benchmark::State& state) {
    Measure(state, [](engine::World& world, Split& split) {
        const auto t0 = Clock::now();
        engine::SceneObject& screen = world.CreateObject("LoadingScreen");
        screen.SetActive(false);
        auto* loader = screen.AddComponent<game::SceneLoader>();
        loader->sceneName = game::SceneLoader::SceneName::Game;
        screen.SetActive(true);
        loader->ActivateScene();
        auto before = Clock::now();
        while (world.ActiveScene().Name() != "Game") {
            before = Clock::now();
            world.Frame(kFrame);
        }
        const auto t1 = Clock::now();
        world.Frame(kFrame);
        const auto t2 = Clock::now();
        const double navigation = NavigationMs(world);
        split.screen += Ms(t0, before);
        split.navigation += navigation;
        split.content += Ms(before, t1) - navigation;
        split.start += Ms(t1, t2);
    });
}
BENCHMARK(BM_GameSceneBehindTheLoadingScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
