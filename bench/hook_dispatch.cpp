// Frame and physics-step hook dispatch for 10,000 components, beside a plain loop of virtual
// calls over the same objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void OnFrame() override { angle += 0.5f; }
    void OnPhysicsStep() override { angle -= 0.25f; }
};

// Has no hooks: must cost nothing per frame.
struct Inert : engine::Component {
    int value = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Frame() = 0;
    virtual void Step() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void Frame() override { angle += 0.5f; }
    void Step() override { angle -= 0.25f; }
};

constexpr int kComponents = 10000;

void BM_WorldFrameWithStep(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    for (int i = 0; i < kComponents; ++i) {
        auto& o = world.CreateObject("S");
        o.AddComponent<Spinner>();
        o.AddComponent<Inert>();
    }
    world.Frame(0.02f);  // starts
    for (auto _ : state) world.Frame(0.02f);  // one step and one frame each
    state.SetItemsProcessed(state.iterations() * kComponents * 2);
}
BENCHMARK(BM_WorldFrameWithStep);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objects) o->Step();
        for (auto& o : objects) o->Frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents * 2);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace
