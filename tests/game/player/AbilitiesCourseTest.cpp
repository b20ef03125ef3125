// The abilities course of the test scene: a vault onto the 1.2 block (the 2.5 block is only
// jumped at), the climb up a wall and over its top, a glide off the tower's roof, a rope flight
// to the far wall, and flight. Driven once by the hero's input record as his step hands it
// over, and once through the typed input slots his own step reads.

#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/player/rope/Rope.h"
#include "game/player/PlayerManager.h"
#include "tests/game/player/HeroFixture.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::AnimationController;
using game::AnimState;
using hero_testing::HeroTest;

// The course's marks and waits, over either way of driving the hero.
template <class Base>
class Course : public Base {
protected:
    // Puts the hero at `mark` (an object of the scene) shifted by `offset`, facing +z, at rest.
    void PlaceAt(const char* mark, const glm::vec3& offset = glm::vec3(0.f)) {
        engine::SceneObject* m = this->world->Find(mark);
        ASSERT_NE(m, nullptr);
        this->hero->GetTransform().SetPositionAndRotation(m->GetTransform().Position() + offset, engine::Quaternion::Identity);
        // A teleport, as the game's own tell the anti-tunnelling check.
        if (auto* guard = this->hero->template GetComponent<game::DontGoThroughThings>())
            guard->SetPrevPostion(this->hero->GetTransform().Position() + guard->offset);
        this->HeroBody().SetVelocity(glm::vec3(0.f));
        this->physics->SyncTransforms();
        this->Steps(30);
    }
    // Runs steps until `done` holds, at most `limit`; whether it came.
    template <class F>
    bool StepsUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            this->Steps(1);
        }
        return done();
    }
    glm::vec3 Position() const { return this->hero->GetTransform().Position(); }

    // The driver's jump and forward stick.
    virtual void Jump() = 0;
    virtual void Stick(float forward) = 0;

    // Up the wall with the stick and over its top.
    void ClimbTheWall(game::AnimationController& c) {
        PlaceAt("Start Wall", {0.f, 0.f, 1.8f});
        Jump();
        ASSERT_TRUE(StepsUntil(30, [&] { return c.animState == AnimState::WallClimb; }));
        Stick(1.f);
        ASSERT_TRUE(StepsUntil(400, [&] { return c.tweening; }));
        Stick(0.f);
        this->Steps(40);
        EXPECT_GT(Position().y, 5.9f);
        EXPECT_NE(c.animState, AnimState::WallClimb);
    }
    // Off the tower's roof: a glide once the fall passes 10 with room below, ending on landing
    // (the stick still held).
    void GlideOffTheRoof(game::AnimationController& c) {
        PlaceAt("Start Roof", {0.f, 0.f, 2.5f});
        Stick(1.f);
        ASSERT_TRUE(StepsUntil(200, [&] { return c.IsGliding(); }));
        EXPECT_LT(this->HeroBody().Velocity().y, -10.f);
        ASSERT_TRUE(StepsUntil(400, [&] { return c.AnimOnGround; }));
        EXPECT_FALSE(c.IsGliding());
    }
};

class AbilitiesCourseTest : public Course<HeroTest> {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("AbilitiesTest"), nullptr);
        hero = world->FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        controller = hero->GetComponent<AnimationController>();
        controller->Initialization();
        driver = hero->AddComponent<hero_testing::MoveDriver>();
        driver->controller = controller;
        driver->record.AttackState = game::AttackState{};
        controller->EnableClimbWalls = true;
        controller->useRope = true;
        physics->SyncTransforms();
    }
    void Stick(float forward) override {
        driver->record.inputMove = {0.f, forward, 0.f};
        driver->record.camMove = {0.f, 0.f, forward};
    }
    void Jump() override {
        driver->record.jump = true;
        Steps(1);
        driver->record.jump = false;
    }
};

TEST_F(AbilitiesCourseTest, VaultClimbGlideRopeAndFly) {
    AnimationController& c = *controller;
    int jumps = 0;
    c.JumpEvent.Add([&] { ++jumps; });

    // The 1.2 block is vaulted onto; the 2.5 block is only jumped at.
    PlaceAt("Start 1.2");
    Jump();
    EXPECT_EQ(c.animState, AnimState::Obstacle);
    ASSERT_TRUE(StepsUntil(150, [&] { return c.animState == AnimState::Move; }));
    EXPECT_NEAR(Position().y, 1.3f, 0.15f);
    EXPECT_EQ(jumps, 0);
    PlaceAt("Start 2.5");
    Jump();
    EXPECT_EQ(c.animState, AnimState::Jump);
    EXPECT_EQ(jumps, 1);

    ASSERT_NO_FATAL_FAILURE(ClimbTheWall(c));
    ASSERT_NO_FATAL_FAILURE(GlideOffTheRoof(c));
    Stick(0.f);

    // A rope from the ground to the far wall: he flies there and clings to it.
    PlaceAt("Start 2.5", {0.f, 0.f, 10.f});
    engine::Camera* view = engine::Camera::Main();
    ASSERT_NE(view, nullptr);
    view->GetTransform().SetPositionAndRotation(Position() + glm::vec3(0.f, 1.6f, -0.5f),
                                                engine::Quaternion::Euler(-10.f, 0.f, 0.f));
    Steps(50);  // past the first second of the shots' cooldown
    driver->record.shootRope = true;
    Steps(1);
    driver->record.shootRope = false;
    EXPECT_EQ(c.ropeState, AnimationController::RopeShootState::FlyStarting);
    ASSERT_TRUE(StepsUntil(300, [&] { return c.animState == AnimState::WallClimb; }));
    EXPECT_NEAR(Position().z, 39.5f, 0.6f);
    EXPECT_GT(Position().y, 2.f);

    // Flight from the wall: the stick flies him along the camera's forward direction, here
    // away from the wall.
    view->GetTransform().SetRotation(engine::Quaternion::Euler(-10.f, 180.f, 0.f));
    c.StartSuperFly();
    c.animState = AnimState::Move;
    Stick(1.f);
    Steps(5);
    EXPECT_EQ(c.animState, AnimState::Fly);
    const glm::vec3 v = HeroBody().Velocity();
    EXPECT_NEAR(glm::length(v), 8.f, 0.5f);  // cruise 10 at 0.8 of the stick
    EXPECT_LT(glm::dot(glm::normalize(v), view->GetTransform().Forward()), 1.001f);
    EXPECT_GT(glm::dot(glm::normalize(v), view->GetTransform().Forward()), 0.95f);
}

// The same course through the input slots: the hero's own step (set up by the player manager
// as at start-up) reads them and hands the locomotion its record. Without a camera manager
// the stick is read in the world's axes, forward along +z.
class AbilitiesBySlotsTest : public Course<hero_testing::PlayerTest> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("AbilitiesTest"), nullptr);
        hero = world->FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        controller = hero->GetComponent<AnimationController>();
        world->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        player = hero->GetComponent<game::Player>();
        ASSERT_NE(player, nullptr);
        // What the climbing, rope and flight items switch on.
        controller->EnableClimbWalls = true;
        controller->useRope = true;
        controller->UseSuperFly = true;
        player->stats.stamina.Current = player->stats.stamina.Max = 1000.f;
        physics->SyncTransforms();
    }
    void Stick(float forward) override {
        if (forward == 0.f) Release(game::InputType::Move);
        else Hold(game::InputType::Move, glm::vec2(0.f, forward));
    }
    void Jump() override { Tap(game::InputType::Jump); }
    void Tap(game::InputType type) {
        Hold(type, true);
        Steps(1);
        Release(type);
    }
};

TEST_F(AbilitiesBySlotsTest, VaultClimbGlideRopeAndFly) {
    AnimationController& c = *controller;
    using game::InputType;

    PlaceAt("Start 1.2");
    Tap(InputType::Jump);
    EXPECT_EQ(c.animState, AnimState::Obstacle);
    ASSERT_TRUE(StepsUntil(150, [&] { return c.animState == AnimState::Move; }));
    EXPECT_NEAR(Position().y, 1.3f, 0.15f);

    ASSERT_NO_FATAL_FAILURE(ClimbTheWall(c));
    ASSERT_NO_FATAL_FAILURE(GlideOffTheRoof(c));

    // Super-flight from where he landed: the fly input takes effect once it is let go, and
    // the stick flies him along the camera's forward direction; the fly input again lands him.
    engine::Camera* view = engine::Camera::Main();
    ASSERT_NE(view, nullptr);
    view->GetTransform().SetPositionAndRotation(Position() + glm::vec3(0.f, 1.6f, -3.f), engine::Quaternion::Identity);
    Steps(20);
    Tap(InputType::Fly);
    Steps(1);
    EXPECT_TRUE(player->IsFlying());
    ASSERT_TRUE(StepsUntil(10, [&] { return c.IsSuperFlying; }));
    Steps(10);
    EXPECT_EQ(c.animState, AnimState::Fly);
    EXPECT_GT(HeroBody().Velocity().z, 5.f);
    Stick(0.f);
    Steps(20);
    Tap(InputType::Fly);
    ASSERT_TRUE(StepsUntil(10, [&] { return !c.IsSuperFlying; }));
    EXPECT_FALSE(player->IsFlying());

    // A rope from the ground to the far wall: he flies there and clings to it.
    PlaceAt("Start 2.5", {0.f, 0.f, 10.f});
    view->GetTransform().SetPositionAndRotation(Position() + glm::vec3(0.f, 1.6f, -0.5f),
                                                engine::Quaternion::Euler(-10.f, 0.f, 0.f));
    Steps(50);
    Tap(InputType::ShootRope);
    EXPECT_EQ(c.ropeState, AnimationController::RopeShootState::FlyStarting);
    ASSERT_TRUE(StepsUntil(300, [&] { return c.animState == AnimState::WallClimb; }));
    EXPECT_NEAR(Position().z, 39.5f, 0.6f);
    EXPECT_GT(Position().y, 2.f);
}

}  // namespace
