#pragma once
// Times one world frame per benchmark iteration, after untimed frames that settle the bodies and
// warm the buffers, and reports the heap allocations a frame makes. It brings the allocation
// counter, so include it in exactly one file of a benchmark program.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

#include "AllocationCounter.h"

inline void MeasureFrames(benchmark::State& state, engine::World& world, int warmUpFrames, float dt = 0.02f) {
    for (int i = 0; i < warmUpFrames; ++i) world.Frame(dt);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        world.Frame(dt);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
