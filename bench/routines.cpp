// Routine scheduling at 1,000, 4,000 and 16,000 routines: waiting for the next frame, on timers,
// and routines that end and are started again every frame, beside the same coroutines resumed
// by a plain loop over their handles.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    // Waits of 1 to 16 frames, each routine its own.
    engine::Routine OnTimer(float seconds) {
        for (;;) {
            ++ticks;
            co_await engine::WaitSeconds{seconds};
        }
    }
    engine::Routine Once() {
        ++ticks;
        co_await engine::NextFrame{};
        ++ticks;
    }
};

constexpr float kFrame = 1.f / 60;

std::vector<Ticker*> MakeTickers(engine::World& world, int count) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < count; ++i) tickers.push_back(world.CreateObject("T").AddComponent<Ticker>());
    return tickers;
}

void BM_RoutinesNextFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    const int n = int(state.range(0));
    for (Ticker* t : MakeTickers(world, n)) t->StartRoutine(t->EveryFrame());
    for (auto _ : state) world.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesNextFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_RoutinesTimedWaits(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    const int n = int(state.range(0));
    auto tickers = MakeTickers(world, n);
    for (int i = 0; i < n; ++i) tickers[size_t(i)]->StartRoutine(tickers[size_t(i)]->OnTimer(kFrame * float(1 + i % 16)));
    for (auto _ : state) world.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesTimedWaits)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Each frame every routine ends and a new one starts in its place.
void BM_RoutinesStartAndEnd(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    const int n = int(state.range(0));
    auto tickers = MakeTickers(world, n);
    for (auto _ : state) {
        for (Ticker* t : tickers) t->StartRoutine(t->Once());
        world.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesStartAndEnd)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The baseline: the same coroutine bodies on the same components, resumed by a loop over their
// handles, with no waits, owners or scheduling, in the same (otherwise empty) frames.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareEveryFrame(Ticker& t) {
    for (;;) {
        ++t.ticks;
        co_await std::suspend_always{};
    }
}

void BM_BareResumeLoop(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    const int n = int(state.range(0));
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (Ticker* t : MakeTickers(world, n)) handles.push_back(BareEveryFrame(*t).handle);
    for (auto _ : state) {
        for (auto h : handles) h.resume();
        world.Frame(kFrame);
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareResumeLoop)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
