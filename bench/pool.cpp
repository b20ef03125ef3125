// Cost of issuing a pooled object and giving it back: the spawners of the city do this for
// every car, pedestrian, projectile, effect and sound. The car template is as real spawns are:
// a body, a collider, a mesh and its renderer beside the pooled components. Beside it, the same
// car made and destroyed without a pool.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/PoolManager.h"

namespace {

struct Engine : engine::Component, game::IInitable {
    int state = 0;
    void Init() override { state = 1; }
    void DeInit() override { state = 0; }
};
struct Wheels : Engine {};
struct Lights : engine::Component, game::IInitable {
    bool on = false;
    void Init() override { on = true; }
    void DeInit() override { on = false; }
};
struct Chassis : engine::Component {};
// Stand-ins for the body, collider, mesh and renderer: components with nothing of their own to do.
struct Seat : engine::Component {};
struct Door : engine::Component {};
struct Mirror : engine::Component {};
struct Plate : engine::Component {};

struct PoolBench {
    // plain: the four engine components replaced by stand-ins, so that what is left is the
    // world's and the pool's own cost for an eight-component template.
    explicit PoolBench(bool plain = false) {
        engine::Log::SetQuiet(true);
        pool = world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        car = &engine::TemplateLibrary::Of(world).Create("Car");
        car->AddComponent<Chassis>();
        car->AddComponent<Engine>();
        car->AddComponent<Wheels>();
        car->AddComponent<Lights>();
        if (plain) {
            car->AddComponent<Seat>();
            car->AddComponent<Door>();
            car->AddComponent<Mirror>();
            car->AddComponent<Plate>();
        } else {
            car->AddComponent<engine::Body>();
            car->AddComponent<engine::BoxCollider>();
            car->AddComponent<engine::MeshFilter>();
            car->AddComponent<engine::MeshRenderer>();
        }
        pool->InitPoolingPrefab(car, 8);
        // A busy city's copies have each been out before and lived a frame: their components
        // have started.
        std::array<engine::SceneObject*, 8> out{};
        for (auto& copy : out) copy = pool->GetFromPool(car);
        world.Frame(1.f / 60.f);
        for (auto* copy : out) pool->ReturnToPool(copy);
    }
    engine::World world;
    game::PoolManager* pool = nullptr;
    engine::SceneObject* car = nullptr;
};

void IssueAndReturn(benchmark::State& state) {
    PoolBench bench;
    for (auto _ : state) {
        engine::SceneObject* copy = bench.pool->GetFromPool(bench.car, {1, 0, 1}, glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(copy);
        bench.pool->ReturnToPool(copy);
    }
}
BENCHMARK(IssueAndReturn);

// The same issue and return with the physics' and the draw list's joins left out: the
// engine's own cost beyond what the components themselves do as they go on and off.
void IssueAndReturnPlainComponents(benchmark::State& state) {
    PoolBench bench(true);
    for (auto _ : state) {
        engine::SceneObject* copy = bench.pool->GetFromPool(bench.car, {1, 0, 1}, glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(copy);
        bench.pool->ReturnToPool(copy);
    }
}
BENCHMARK(IssueAndReturnPlainComponents);

// Many copies out at once, as in a busy street: issue 64, then give them all back.
void IssueAndReturnSixtyFour(benchmark::State& state) {
    PoolBench bench;
    bench.pool->InitPoolingPrefab(bench.car, 0);
    std::array<engine::SceneObject*, 64> out{};
    for (int i = 0; i < 64; ++i) out[size_t(i)] = bench.pool->GetFromPool(bench.car);
    for (auto* copy : out) bench.pool->ReturnToPool(copy);
    for (auto _ : state) {
        for (auto& copy : out) copy = bench.pool->GetFromPool(bench.car);
        for (auto* copy : out) bench.pool->ReturnToPool(copy);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(IssueAndReturnSixtyFour);

// The same work without a pool: a copy of the template made, switched on, and destroyed.
void InstantiateAndDestroy(benchmark::State& state) {
    PoolBench bench;
    for (auto _ : state) {
        engine::SceneObject& copy = bench.world.Instantiate(*bench.car, {1, 0, 1}, glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(&copy);
        bench.world.DestroyImmediate(&copy);
    }
}
BENCHMARK(InstantiateAndDestroy);

}  // namespace
