// Frame and physics-step hook dispatch at 1,000, 10,000 and 100,000 components, beside a plain
// loop of the same virtual calls on the same components; and a street's churn, where a hundredth
// of the objects is despawned and as many spawned every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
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

Spinner* Spawn(engine::World& world) {
    auto& o = world.CreateObject("S");
    o.AddComponent<Inert>();
    return o.AddComponent<Spinner>();
}

std::vector<Spinner*> Populate(engine::World& world, int count) {
    engine::Log::SetQuiet(true);
    std::vector<Spinner*> spinners;
    spinners.reserve(size_t(count));
    for (int i = 0; i < count; ++i) spinners.push_back(Spawn(world));
    world.Frame(0.02f);  // starts
    return spinners;
}

// One physics step and one frame each.
void BM_WorldFrameWithStep(benchmark::State& state) {
    engine::World world;
    const int n = int(state.range(0));
    Populate(world, n);
    for (auto _ : state) world.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_WorldFrameWithStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same components' hooks called by a plain loop, in the same (otherwise empty) world, so
// the difference is what dispatch costs.
void BM_SameComponentsPlainLoop(benchmark::State& state) {
    engine::World world;
    const int n = int(state.range(0));
    std::vector<engine::Component*> components;
    for (Spinner* s : Populate(world, n)) components.push_back(s);
    for (auto _ : state) {
        for (engine::Component* c : components) c->OnPhysicsStep();
        for (engine::Component* c : components) c->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_SameComponentsPlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A hundredth of the objects despawned (destroyed at the end of the frame) and as many spawned.
void BM_WorldFrameWithChurn(benchmark::State& state) {
    engine::World world;
    const int n = int(state.range(0));
    std::vector<Spinner*> spinners = Populate(world, n);
    const size_t turnover = std::max<size_t>(1, spinners.size() / 100);
    size_t next = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < turnover; ++k, next = (next + 1) % spinners.size()) {
            world.Destroy(&spinners[next]->Owner());
            spinners[next] = Spawn(world);
        }
        world.Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_WorldFrameWithChurn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
