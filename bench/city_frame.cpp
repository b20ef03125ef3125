// Drawing one frame of the demo city at 1280 x 720 from the hero's spawn (his figure, the
// pedestrians' and everything else the camera sees), beside the same frame with every figure
// of primitive shapes switched off: the difference is what the people cost to draw. Both draw
// into the same off-screen context and wait for the frame; with Mesa's software renderer a
// frame under 33 ms keeps a window playable. Run: ./build/bench_city_frame

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchContext.h"
#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/FramePresenter.h"
#include "engine/render/gl/GL.h"

namespace {

// Whether a renderer draws part of a person's figure (it hangs below an object "Figure").
bool OnAFigure(const engine::MeshRenderer& renderer) {
    for (const engine::Transform* t = &renderer.GetTransform(); t; t = t->Parent())
        if (t->Owner().Name() == "Figure") return true;
    return false;
}

void DrawCity(benchmark::State& state, bool figures) {
    if (!BenchContext()) return state.SkipWithError("no off-screen OpenGL");
    BenchPreferences preferences("bench-city-frame");
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    engine::Device().screenWidth = 1280;
    engine::Device().screenHeight = 720;
    engine::World world;
    engine::PhysicsWorld::Install(world);
    if (!engine::SceneLibrary::Of(world).LoadNow("Game")) return state.SkipWithError("no game scene");
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);  // the camera settles, the spots fill
    int parts = 0;
    for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!OnAFigure(*r)) continue;
        ++parts;
        if (!figures) r->SetEnabled(false);
    }
    state.counters["figure parts"] = parts;
    engine::FramePresenter presenter;
    for (auto _ : state) {
        presenter.Render(world);
        glFinish();
    }
}

void BM_CityFrame(benchmark::State& state) { DrawCity(state, true); }
void BM_CityFrameWithoutFigures(benchmark::State& state) { DrawCity(state, false); }
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrameWithoutFigures)->Unit(benchmark::kMillisecond);

}  // namespace
