// The interface's per-frame work over a HUD-sized tree: the layout pass (idle, after a change,
// and in full), the hit test of one pointer, and a whole frame with a finger dragging; over a
// deep chain of elements, the full pass and the drawing's reads; and the camera's visibility
// test of the boxes of a city block.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceEvents.h"

namespace {

using namespace engine;

// A canvas with `panels` panels of 20 buttons each laid out in grids.
Canvas& BuildHud(World& world, int panels) {
    Log::SetQuiet(true);
    Files::SetDataPath("/nonexistent-city-bench");
    SceneObject& root = world.CreateObject("Canvas");
    auto* canvas = root.AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        SceneObject& panel = world.CreateObject("Panel");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        auto* r = panel.AddComponent<RectLayout>();
        r->SetSizeDelta({500, 400});
        r->SetAnchoredPosition({float(p % 3) * 520.f - 520.f, float(p / 3) * 420.f - 300.f});
        panel.AddComponent<Image>();
        auto* grid = panel.AddComponent<GridLayout>();
        grid->CellSize = {90, 90};
        grid->Spacing = {8, 8};
        for (int b = 0; b < 20; ++b) {
            SceneObject& button = world.CreateObject("Button");
            button.GetTransform().SetParent(&panel.GetTransform(), false);
            button.AddComponent<RectLayout>();
            button.AddComponent<Image>();
            button.AddComponent<Button>();
        }
    }
    return *canvas;
}

// The frame's pass over the same HUD: idle (nothing changed since the last), after one button
// moved, after the panel holding it changed its size (the panel's buttons laid out again), and
// every element laid out from the root.
enum class HudChange { None, OneButton, OnePanel, Everything };

void LayoutAfter(benchmark::State& state, HudChange change) {
    World world;
    Canvas& canvas = BuildHud(world, int(state.range(0)));
    InterfaceEvents& events = InterfaceEvents::Of(world);
    events.LayoutCanvases();
    RectLayout* panel = canvas.GetTransform().Child(0)->Owner().GetComponent<RectLayout>();
    RectLayout* button = panel->GetTransform().Child(0)->Owner().GetComponent<RectLayout>();
    float grow = 0.f;
    for (auto _ : state) {
        grow = grow > 0.f ? 0.f : 1.f;
        switch (change) {
            case HudChange::None:
                events.LayoutCanvases();
                break;
            case HudChange::OneButton:
                button->SetAnchoredPosition({grow, 0.f});
                events.LayoutCanvases();
                break;
            case HudChange::OnePanel:
                panel->SetSizeDelta({500.f + grow, 400.f});
                events.LayoutCanvases();
                break;
            case HudChange::Everything:
                canvas.LayoutEverything();
                break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 21);
}
void BM_InterfaceLayoutIdle(benchmark::State& state) { LayoutAfter(state, HudChange::None); }
void BM_InterfaceLayoutOneButtonMoved(benchmark::State& state) { LayoutAfter(state, HudChange::OneButton); }
void BM_InterfaceLayoutOnePanelResized(benchmark::State& state) { LayoutAfter(state, HudChange::OnePanel); }
void BM_InterfaceLayoutEverything(benchmark::State& state) { LayoutAfter(state, HudChange::Everything); }
BENCHMARK(BM_InterfaceLayoutIdle)->Arg(6)->Arg(24);
BENCHMARK(BM_InterfaceLayoutOneButtonMoved)->Arg(6)->Arg(24);
BENCHMARK(BM_InterfaceLayoutOnePanelResized)->Arg(6)->Arg(24);
BENCHMARK(BM_InterfaceLayoutEverything)->Arg(6)->Arg(24);

// One chain of `depth` nested elements under a canvas, each filling its parent less a margin.
std::vector<RectLayout*> BuildChain(World& world, int depth) {
    Canvas& canvas = BuildHud(world, 0);
    std::vector<RectLayout*> chain;
    SceneObject* parent = &canvas.Owner();
    for (int i = 0; i < depth; ++i) {
        SceneObject& o = world.CreateObject("Level");
        o.GetTransform().SetParent(&parent->GetTransform(), false);
        auto* r = o.AddComponent<RectLayout>();
        r->FillParent();
        r->SetSizeDelta({-4, -4});
        chain.push_back(r);
        parent = &o;
    }
    return chain;
}

// The chain laid out in full: the pass's cost per element stays the same however deep the chain.
void BM_InterfaceLayoutDeepChain(benchmark::State& state) {
    World world;
    BuildChain(world, int(state.range(0)));
    Canvas& canvas = *world.FindObjectOfType<Canvas>();
    for (auto _ : state) canvas.LayoutEverything();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterfaceLayoutDeepChain)->Arg(8)->Arg(64);

// What the drawing reads of every element of the chain once a frame (its world corners): the
// cost per element stays the same however deep the chain.
void BM_InterfaceCornersDeepChain(benchmark::State& state) {
    World world;
    const std::vector<RectLayout*> chain = BuildChain(world, int(state.range(0)));
    InterfaceEvents::Of(world).LayoutCanvases();
    for (auto _ : state)
        for (RectLayout* r : chain) benchmark::DoNotOptimize(r->WorldCorners());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterfaceCornersDeepChain)->Arg(8)->Arg(64);

void BM_InterfaceHitTest(benchmark::State& state) {
    World world;
    BuildHud(world, int(state.range(0)));
    InterfaceEvents& events = InterfaceEvents::Of(world);
    events.LayoutCanvases();
    std::vector<PointerHit> hits;
    for (auto _ : state) {
        events.HitTestAll({700, 400}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_InterfaceHitTest)->Arg(6)->Arg(24);

void BM_FrameWithADraggingFinger(benchmark::State& state) {
    World world;
    BuildHud(world, 6);
    InputSystem& input = InputSystem::Of(world);
    input.BeginTouch(0, {700, 400});
    world.Frame(1 / 60.f);
    float x = 700;
    for (auto _ : state) {
        x = x > 900 ? 700 : x + 3;
        input.MoveTouch(0, {x, 400});
        world.Frame(1 / 60.f);
    }
}
BENCHMARK(BM_FrameWithADraggingFinger);

void BM_CameraVisibility(benchmark::State& state) {
    World world;
    auto* camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera->LayerCullDistances[9] = 150.f;
    std::vector<Bounds> boxes;
    for (int x = 0; x < 100; ++x)
        for (int z = 0; z < 100; ++z) boxes.push_back(Bounds{{float(x) * 10 - 500, 0, float(z) * 10}, Vec3(2.f)});
    for (auto _ : state) {
        int visible = 0;
        for (size_t i = 0; i < boxes.size(); ++i) visible += camera->IsVisible(boxes[i], int(i % 2) * 9);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(boxes.size()));
}
BENCHMARK(BM_CameraVisibility);

}  // namespace
