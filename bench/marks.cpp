// The screen marks and the map icons at city scale: the mark manager placing 200 target marks
// a frame beside the bare projection of their 200 points (the same projections and border
// clamps written out), and a frame of 500 map icons following their objects, with arrows for
// those out of range, beside the same moves of 500 picture objects made directly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/shell/MiniMap.h"
#include "game/shell/map/MarkForMiniMap.h"
#include "game/shell/marks/FastMath.h"
#include "game/shell/marks/UIMarkManager.h"

namespace {

using namespace engine;

// Builds each pair of benchmarks on one scene type, so that the measured side and the bare side
// share their world and their points. The mark pair runs no world frame: one side calls the
// manager's AfterFrame directly, the other repeats the arithmetic on the same targets. The icon
// pair runs whole frames, and IconsScene's flag decides whether the objects carry marks or the
// benchmark moves plain pictures itself. The benchmarks move neither camera nor targets between
// passes, so the input stays the same.
constexpr int kMarks = 200;
constexpr int kIcons = 500;

// Points around the camera, ahead, aside and behind.
std::vector<Vec3> Around(int n) {
    // The points depend on i alone, so every scene gets the same ones. The angle grows by 0.37
    // radians a point, the distance runs from 5 to 103 and starts again every 50 points, and the
    // height cycles from 0 to 6. Point 0 is (0, 0, 5).
    std::vector<Vec3> points;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * 0.37f, r = 5.f + float(i % 50) * 2.f;
        points.push_back({r * std::sin(a), float(i % 7), r * std::cos(a)});
    }
    return points;
}

// The world owns everything the pointers here refer to, and being declared first it is destroyed
// last.
struct MarksScene {
    World world;
    Camera* camera = nullptr;
    game::UIMarkManager* manager = nullptr;
    std::vector<Transform*> targets;

    MarksScene() {
        Log::SetQuiet(true);
        Files::SetDataPath("/nonexistent-city-bench");
        camera = world.CreateObject("Camera").AddComponent<Camera>();
        SceneObject& canvas = world.CreateObject("HUD");
        canvas.AddComponent<Canvas>();
        SceneObject& marks = world.CreateObject("Marks");
        marks.GetTransform().SetParent(&canvas.GetTransform(), false);
        marks.AddComponent<RectLayout>()->FillParent();
        SceneObject& list = world.CreateObject("Kinds");
        auto* kinds = list.AddComponent<game::MarkListBase>();
        // The name is the key that AddDinamicMark is given below, so the two strings must stay
        // equal.
        kinds->m_Details.push_back({"Kill", nullptr, Color::red, Vec3(1.f), Vec2(0.f, 2.f), 0.f});
        SceneObject& templ = world.CreateObject("Mark");
        templ.SetActive(false);
        templ.GetTransform().SetParent(&marks.GetTransform(), false);
        templ.AddComponent<RectLayout>();
        auto* view = templ.AddComponent<game::UIMarkViewBase>();
        view->m_Image.Reset(templ.AddComponent<Image>());
        view->m_CanvasGroup.Reset(templ.AddComponent<CanvasGroup>());
        SceneObject& managerObject = world.CreateObject("UIMarkManager");
        // Kept inactive until its four references are set, so that whatever runs on activation
        // finds them filled. The marks are added only after that.
        managerObject.SetActive(false);
        manager = managerObject.AddComponent<game::UIMarkManager>();
        manager->m_Camera.Reset(camera);
        manager->m_MarksData.Reset(kinds);
        manager->m_MarkParent.Reset(&marks.GetTransform());
        manager->m_DinamicMarkTemplate.Reset(view);
        managerObject.SetActive(true);
        for (const Vec3& p : Around(kMarks)) {
            Transform& t = world.CreateObject("Target").GetTransform();
            t.SetPosition(p);
            targets.push_back(&t);
            manager->AddDinamicMark(&t, "Kill");
        }
    }
};

void BM_TargetMarksPlaced(benchmark::State& state) {
    MarksScene scene;
    for (auto _ : state) scene.manager->AfterFrame();
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_TargetMarksPlaced);

// The same 200 projections and clamps with no marks to move.
void BM_TargetMarksBareProjection(benchmark::State& state) {
    // Builds the full scene, manager and marks included, but never calls the manager, so only the
    // loop's own arithmetic is timed.
    MarksScene scene;
    const Rect rect{0.1f, 0.1f, 0.8f, 0.8f};
    // The offset of 2 upwards repeats the one given to the mark's kind in MarksScene.
    const Vec3 centre{0.5f, 0.5f, 0.f}, offset{0.f, 2.f, 0.f};
    // Allocated once outside the loop, so that no allocation is timed.
    std::vector<Vec3> screen(kMarks);
    for (auto _ : state) {
        for (int i = 0; i < kMarks; ++i) {
            const Vec3 world = scene.targets[size_t(i)]->Position();
            Vec3 p = scene.camera->WorldToViewportPoint(world + offset);
            // A negative depth means the point is behind the camera, where projection mirrors it
            // through the centre.
            if (p.z < 0.f) {
                const Vec3 q = scene.camera->WorldToViewportPoint(world);
                // Going from q towards the centre and beyond undoes the mirroring. The length of
                // 20 puts the end far outside the rectangle, so the line must cross the border.
                // For q = (0.7, 0.5) the direction is (-0.2, 0), the end is (-19.5, 0.5) and the
                // mark lands on the left border at (0.1, 0.5).
                p = game::FastMath::LineIntersectionRect(centre, centre + game::FastMath::SetVectorLength(centre - Vec3(q.x, q.y, 0.f), 20.f), rect);
            } else if (!game::FastMath::PointInRect(p, rect)) {
                // A point ahead but outside the rectangle slides along its line to the centre
                // until it meets the border: (-0.3, 0.5) becomes (0.1, 0.5). Points inside keep
                // their place.
                p = game::FastMath::LineIntersectionRect(centre, p, rect);
            }
            // Drops the depth, so that only the place on the screen is carried on.
            p.z = 0.f;
            screen[size_t(i)] = scene.camera->ViewportToScreenPoint(p);
        }
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_TargetMarksBareProjection);

struct IconsScene {
    World world;
    std::vector<Transform*> objects;

    // With marked false just the mark components are left out; the hero, the map and the objects
    // stay, so a frame of either scene has the same surroundings.
    explicit IconsScene(bool marked) {
        Log::SetQuiet(true);
        Files::SetDataPath("/nonexistent-city-bench");
        SceneObject& hero = world.CreateObject("Hero");
        SceneObject& cameraObject = world.CreateObject("Map Camera");
        auto* camera = cameraObject.AddComponent<Camera>();
        camera->Orthographic = true;
        SceneObject& space = world.CreateObject("World Space");
        auto* rect = space.AddComponent<RectLayout>();
        rect->SetSizeDelta({1000.f, 1000.f});
        SceneObject& mapObject = world.CreateObject("MiniMap");
        mapObject.SetActive(false);
        auto* map = mapObject.AddComponent<game::MiniMap>();
        map->Target.Reset(&hero);
        map->MiniMapCamera.Reset(camera);
        map->WorldSpace.Reset(rect);
        mapObject.SetActive(true);
        // One picture is shared by the icons and arrows of all the objects.
        auto picture = std::make_shared<Sprite>(Sprite{"Icon", {60.f, 60.f}, 100.f});
        int n = 0;
        for (const Vec3& p : Around(kIcons)) {
            SceneObject& o = world.CreateObject("Vehicle");
            o.SetActive(false);
            // Scales the points by 1, 2 and 3 in turn, which spreads them up to 309 from the hero.
            // Those scaled by 1 end at 103 and stay within the bare version's range of 107, while
            // many of the others fall outside it.
            o.GetTransform().SetPosition(p * (1.f + float(n++ % 3)));
            if (marked) {
                auto* mark = o.AddComponent<game::MarkForMiniMap>();
                mark->IconImage = picture;
                mark->ArrowImage = picture;
            }
            o.SetActive(true);
            objects.push_back(&o.GetTransform());
        }
    }
};

void BM_MapIconsFrame(benchmark::State& state) {
    IconsScene scene(true);
    for (auto _ : state) scene.world.Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_MapIconsFrame);

// A frame of the same world without marks, with the icons' and arrows' moves made directly.
void BM_MapIconsBareMoves(benchmark::State& state) {
    IconsScene scene(false);
    // Both lists follow the order of scene.objects, so one index gives an object, its icon and its
    // arrow.
    std::vector<Transform*> icons, arrows;
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        icons.push_back(&scene.world.CreateObject("MapIcon").GetTransform());
        arrows.push_back(&scene.world.CreateObject("ArrowIcon").GetTransform());
        icons.back()->Owner().AddComponent<PictureRenderer>();
        arrows.back()->Owner().AddComponent<PictureRenderer>();
    }
    const float range = 120.f - 13.f;
    for (auto _ : state) {
        scene.world.Frame(1.f / 60.f);
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            const Vec3 at = scene.objects[i]->Position();
            icons[i]->SetPosition({at.x, 1.f, at.z});
            icons[i]->SetLocalScale(Vec3(20.f));
            const Vec3 flat{at.x, 1.f, at.z};
            // Both points have height 1, so this is the distance over the ground from the hero,
            // who stands at the origin.
            const float d = glm::length(flat - Vec3(0.f, 1.f, 0.f));
            const bool arrow = d > range;
            if (arrow) {
                // Pulls the arrow back along the line to its object until it is 107 from the hero:
                // for an object at x = 206, z = 0 it sits at x = 107. Dividing by d is sound,
                // since d is above range here.
                arrows[i]->SetPosition(Vec3(0.f, 1.f, 0.f) + (flat - Vec3(0.f, 1.f, 0.f)) * (range / d));
                arrows[i]->LookAt(at);
            }
            // Exactly one picture of each pair is on, and both are set every frame, even when
            // nothing has changed.
            arrows[i]->Owner().GetComponent<PictureRenderer>()->SetEnabled(arrow);
            icons[i]->Owner().GetComponent<PictureRenderer>()->SetEnabled(!arrow);
        }
    }
    state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_MapIconsBareMoves);

}  // namespace
