#pragma once
// A world with the project's content and physics, a ground slab, and the hero made from his
// template, driven each physics step by an input record the test sets.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "game/player/animation/AnimationController.h"
#include "support/TestWorld.h"

namespace hero_testing {

// Hands the test's record to the controller in every physics step, as the player's step does.
class MoveDriver : public engine::Component {
public:
    game::AnimationController::Input record;
    game::AnimationController* controller = nullptr;
    int steps = 0;
    void OnPhysicsStep() override {
        ++steps;
        if (controller) controller->Move(record);
    }
};

class HeroTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The project's layers and content; a new world reads them.
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        world.reset();
        world = std::make_unique<engine::World>();
        physics = &engine::PhysicsWorld::Install(*world);
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Layers::ResetToBuiltIn();
    }
    // Physics steps of 0.02 s, one per frame.
    void Steps(int n) { Frames(n, 0.02f); }
    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

    engine::SceneObject& Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size,
                             const char* layer = "Terrain", bool trigger = false) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition(centre);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // A 60 x 1 x 60 slab whose top is at y = 0.
    engine::SceneObject& Ground() { return Box("Ground", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}); }

    // The hero from his template, initialised as the player's set-up does, with a driver.
    game::AnimationController& Hero(const glm::vec3& position = {0.f, 0.f, 0.f}) {
        engine::SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("Hero");
        EXPECT_NE(tpl, nullptr);
        hero = &world->Instantiate(*tpl, position, engine::Quaternion::Identity);
        controller = hero->GetComponent<game::AnimationController>();
        controller->Initialization();
        driver = hero->AddComponent<MoveDriver>();
        driver->controller = controller;
        driver->record.AttackState = game::AttackState{};
        physics->SyncTransforms();
        return *controller;
    }
    engine::Body& HeroBody() { return *hero->GetComponent<engine::Body>(); }
    float Now() const { return float(engine::Time::GameTime()); }

    engine::PhysicsWorld* physics = nullptr;
    engine::SceneObject* hero = nullptr;
    game::AnimationController* controller = nullptr;
    MoveDriver* driver = nullptr;
};

}  // namespace hero_testing
