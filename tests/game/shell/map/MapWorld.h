#pragma once
// A small map for map tests: the map camera 300 m over the origin looking down, the world
// rectangle 1000 m a side at the ground, the map following a "Hero" object at the origin, the
// user mark waiting switched off, and physics for the map's rays.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectLayout.h"
#include "game/shell/MiniMap.h"
#include "game/shell/map/MarkForMiniMap.h"
#include "support/TestWorld.h"

namespace map_testing {

class MapWorld : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::PhysicsWorld::Install(*world);
        hero = &world->CreateObject("Hero");
        engine::SceneObject& cameraObject = world->CreateObject("Map Camera");
        cameraObject.GetTransform().SetPosition({0, 300, 0});
        cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
        camera = cameraObject.AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->CullingMask = 0;
        engine::SceneObject& space = world->CreateObject("World Space");
        worldSpace = space.AddComponent<engine::RectLayout>();
        worldSpace->SetSizeDelta({1000.f, 1000.f});
        engine::SceneObject& userMark = world->CreateObject("User Mark");
        userMark.SetActive(false);
        engine::SceneObject& mapObject = world->CreateObject("MiniMap");
        mapObject.SetActive(false);
        map = mapObject.AddComponent<game::MiniMap>();
        map->Target.Reset(hero);
        map->MiniMapCamera.Reset(camera);
        map->WorldSpace.Reset(worldSpace);
        map->UserMark.Reset(&userMark.GetTransform());
        mapObject.SetActive(true);
    }
    // A world object with a map mark (an arrow picture unless told otherwise), at `at`.
    game::MarkForMiniMap& Marked(const char* name, const engine::Vec3& at, bool withArrow = true) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto* mark = o.AddComponent<game::MarkForMiniMap>();
        mark->IconImage = std::make_shared<engine::Sprite>(engine::Sprite{"Icon", {1.f, 1.f}, 1.f});
        if (withArrow) mark->ArrowImage = std::make_shared<engine::Sprite>(engine::Sprite{"Arrow", {1.f, 1.f}, 1.f});
        o.SetActive(true);
        return *mark;
    }
    static bool Drawn(const engine::Ref<engine::PictureRenderer>& r) { return r && r->Enabled() && r->Tint.a == 1.f; }

    engine::SceneObject* hero = nullptr;
    engine::Camera* camera = nullptr;
    engine::RectLayout* worldSpace = nullptr;
    game::MiniMap* map = nullptr;
};

}  // namespace map_testing
