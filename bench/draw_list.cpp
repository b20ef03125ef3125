// A frame's draw list on the demo city's game scene (content/Scenes/Game.json, about 1,300
// objects): collecting it whole, and finding its drawables (cameras, renderers, particle
// systems, lights) two ways with the same result: by walking every object and asking each of
// its components what it is, as the draw list did every frame before, and by reading the
// lists the drawables join and leave, as it does now. Run: ./build/bench_draw_list

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

// Times the collection of a loaded city's draw list, and two ways of gathering the drawables for
// it: a recursive walk over the scene and a copy out of the registry's lists. Each benchmark loads
// its own city, with the content path and the physics set up before the scene is loaded, and one
// frame run afterwards so that the objects are in place. Both ways fill a Found, and their totals
// are compared before the list version is timed.
struct LoadedCity {
    LoadedCity() {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::PhysicsWorld::Install(world);
        engine::SceneLibrary::Of(world).LoadNow("Game");
        world.Frame(1.f / 60.f);
    }
    engine::World world;
};

// Holds plain pointers to components the scene owns, so a result is good only as long as those
// objects live.
struct Found {
    std::vector<engine::Camera*> cameras;
    std::vector<engine::Renderer*> renderers;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::Light*> lights;

    // Clearing keeps the vectors' capacity, so repeated searches into the same Found soon stop
    // allocating.
    void Clear() {
        cameras.clear();
        renderers.clear();
        particles.clear();
        lights.clear();
    }
    size_t Size() const { return cameras.size() + renderers.size() + particles.size() + lights.size(); }
};

void Walk(const engine::SceneObject& o, Found& found) {
    // An inactive object makes everything below it inactive too, so the whole branch can be left
    // here.
    if (!o.ActiveInHierarchy()) return;
    for (const auto& owned : o.Components()) {
        engine::Component* c = owned.get();
        if (!c->Enabled()) continue;
        // The casts run in order until one fits: a renderer costs one, a light four, and a
        // component that is not drawn at all also costs four. This is the main work the lists
        // avoid.
        if (auto* r = dynamic_cast<engine::Renderer*>(c)) found.renderers.push_back(r);
        else if (auto* camera = dynamic_cast<engine::Camera*>(c)) found.cameras.push_back(camera);
        else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) found.particles.push_back(ps);
        else if (auto* light = dynamic_cast<engine::Light*>(c)) found.lights.push_back(light);
    }
    for (const engine::Transform* child : o.GetTransform().Children()) Walk(child->Owner(), found);
}

void FindByWalk(engine::World& world, Found& found) {
    found.Clear();
    world.ForEachRoot([&](engine::SceneObject& root) { Walk(root, found); });
}

// Nothing is tested for being active or enabled here; the result equals the walk's only because
// the lists hold just the drawables that are.
void FindFromLists(engine::DrawRegistry& drawables, Found& found) {
    found.Clear();
    found.cameras.assign(drawables.Cameras().begin(), drawables.Cameras().end());
    // This list holds records rather than pointers, so the renderer is taken out of each one; the
    // other three can be copied whole.
    for (const engine::DrawnRenderer& drawn : drawables.Renderers()) found.renderers.push_back(drawn.renderer);
    found.particles.assign(drawables.Particles().begin(), drawables.Particles().end());
    found.lights.assign(drawables.Lights().begin(), drawables.Lights().end());
}

void BM_CityDrawList(benchmark::State& state) {
    LoadedCity city;
    // Kept across iterations, so storage the list has already grown can be used again. The mesh
    // count reported at the end is that of the last collection.
    engine::DrawList list;
    for (auto _ : state) {
        engine::CollectDrawList(city.world, nullptr, list);
        benchmark::DoNotOptimize(list.meshCount);
    }
    state.counters["meshes"] = double(list.meshCount);
}
BENCHMARK(BM_CityDrawList)->Unit(benchmark::kMicrosecond);

void BM_FindCityDrawablesByWalk(benchmark::State& state) {
    LoadedCity city;
    Found found;
    for (auto _ : state) {
        FindByWalk(city.world, found);
        benchmark::DoNotOptimize(found.Size());
    }
    state.counters["drawables"] = double(found.Size());
}
BENCHMARK(BM_FindCityDrawablesByWalk)->Unit(benchmark::kMicrosecond);

void BM_FindCityDrawablesFromLists(benchmark::State& state) {
    LoadedCity city;
    engine::DrawRegistry* drawables = engine::DrawRegistry::Of(city.world);
    // The registry comes as a pointer and may be absent; the benchmark then ends with an error
    // instead of a time.
    if (!drawables) return state.SkipWithError("no drawables' registry");
    Found walked, found;
    // One untimed run of each way. A faster time means something only if both find equally many
    // drawables, so a differing total stops the benchmark.
    FindByWalk(city.world, walked);
    FindFromLists(*drawables, found);
    if (found.Size() != walked.Size()) return state.SkipWithError("the lists and the walk disagree");
    for (auto _ : state) {
        FindFromLists(*drawables, found);
        benchmark::DoNotOptimize(found.Size());
    }
    state.counters["drawables"] = double(found.Size());
}
BENCHMARK(BM_FindCityDrawablesFromLists)->Unit(benchmark::kMicrosecond);

}  // namespace
