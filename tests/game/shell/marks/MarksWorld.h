#pragma once
// A small HUD for screen-mark tests: a camera at the origin looking along +Z, a canvas with a
// parent for the marks, a switched-off mark template (rectangle, picture, fade group, distance
// label), the static mark, and a mark list with the kinds "Kill" (never hides) and "Pickup"
// (hides nearer than 5 m), lifted 0.5 m.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/shell/marks/UIMarkManager.h"
#include "support/TestWorld.h"

namespace marks_testing {

class MarksWorld : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
        engine::SceneObject& canvas = world->CreateObject("HUD");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& marks = world->CreateObject("Marks");
        marks.GetTransform().SetParent(&canvas.GetTransform(), false);
        marks.AddComponent<engine::RectLayout>()->FillParent();
        engine::SceneObject& list = world->CreateObject("MarkList");
        auto* kinds = list.AddComponent<game::MarkListBase>();
        kinds->m_Details.push_back({"Kill", nullptr, engine::Color::red, engine::Vec3(1.f), engine::Vec2(0.f, 0.5f), 0.f});
        kinds->m_Details.push_back({"Pickup", nullptr, engine::Color::green, engine::Vec3(2.f), engine::Vec2(0.f, 0.5f), 5.f});
        engine::SceneObject& managerObject = world->CreateObject("UIMarkManager");
        managerObject.SetActive(false);
        manager = managerObject.AddComponent<game::UIMarkManager>();
        manager->m_Camera.Reset(camera);
        manager->m_MarksData.Reset(kinds);
        manager->m_MarkParent.Reset(&marks.GetTransform());
        manager->m_DinamicMarkTemplate.Reset(&MarkView("Mark Template", marks, false));
        staticView = &MarkView("Checkpoint", marks, true);
        manager->m_StaticMark.mark.Reset(staticView);
        managerObject.SetActive(true);
    }
    // A mark as the HUD draws it, under `parent`.
    game::UIMarkView& MarkView(const char* name, engine::SceneObject& parent, bool active) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(active);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto* rect = o.AddComponent<engine::RectLayout>();
        rect->SetSizeDelta({40.f, 40.f});
        auto* view = o.AddComponent<game::UIMarkView>();
        view->m_Rect.Reset(rect);
        view->m_Image.Reset(o.AddComponent<engine::Image>());
        view->m_CanvasGroup.Reset(o.AddComponent<engine::CanvasGroup>());
        engine::SceneObject& label = world->CreateObject("Distance");
        label.GetTransform().SetParent(&o.GetTransform(), false);
        label.AddComponent<engine::RectLayout>();
        view->m_DistanceLabel.Reset(label.AddComponent<engine::Text>());
        return *view;
    }
    engine::Transform& Target(const char* name, const engine::Vec3& at) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o.GetTransform();
    }
    // Where a mark sits on the screen, in pixels.
    static engine::Vec2 OnScreen(const game::MarkContainer& mark) {
        const engine::Vec3 p = mark.mark->GetTransform().Position();
        return {p.x, p.y};
    }
    static bool Shown(const game::MarkContainer& mark) { return mark.mark->m_CanvasGroup->Alpha == 1.f; }
    static float W() { return float(engine::Screen::Width()); }
    static float H() { return float(engine::Screen::Height()); }

    engine::Camera* camera = nullptr;
    game::UIMarkManager* manager = nullptr;
    game::UIMarkView* staticView = nullptr;
};

}  // namespace marks_testing
