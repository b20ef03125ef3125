// The super kick on the hero: when its button shows (a target within reach, the hero on the
// ground out of water, enough stamina, the cooldown over), what a press does, and when the hit
// lands.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/SuperKick.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::SuperKick;
using hero_testing::PlayerTest;

class SuperKickButtonTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SuperKick::isInKickState = false;
        Ground();
        PlayerHero();
        engine::SceneObject& kickObject = world->CreateObject("SuperKick");
        kickObject.GetTransform().SetParent(&hero->GetTransform(), false);
        kick = kickObject.AddComponent<SuperKick>();
        button = &world->CreateObject("SuperKickButton");
        kick->SuperKickButton.Reset(button);
        Steps(10);
        player->stats.stamina.Setup(100.f, 100.f);
    }
    void TearDown() override {
        SuperKick::isInKickState = false;
        PlayerTest::TearDown();
    }
    // A wall `distance` ahead of the hero, remembered by the kick's trigger.
    engine::SceneObject& TargetAt(float distance) {
        engine::SceneObject& wall = Box("Wall", hero->GetTransform().Position() + glm::vec3(0.f, 0.f, distance),
                                        {0.2f, 0.2f, 0.2f}, "SimpleStaticObject");
        kick->OnTriggerStay(*wall.GetComponent<engine::Collider>());
        return wall;
    }
    void Press() { engine::InputSystem::Of(*world).Virtual().PressButton(SuperKick::SuperKickAxisName); }
    void Release() { engine::InputSystem::Of(*world).Virtual().ReleaseButton(SuperKick::SuperKickAxisName); }
    // Two steps for the button to show, then a press of one step.
    void PressTheShownButton() {
        Steps(2);
        ASSERT_TRUE(button->ActiveSelf());
        Press();
        Steps(1);
        Release();
    }
    // The kick's own step and frame, by hand, so that nothing else changes the hero meanwhile.
    bool ButtonAfterStepAndFrame() {
        kick->OnPhysicsStep();
        kick->OnFrame();
        kick->OnFrame();  // the stamina condition is read at the end of a frame
        return button->ActiveSelf();
    }

    SuperKick* kick = nullptr;
    engine::SceneObject* button = nullptr;
};

// The button shows only while every condition holds; a target beyond reach is forgotten.
TEST_F(SuperKickButtonTest, TheButtonShowsWhileEveryConditionHolds) {
    TargetAt(5.f);
    EXPECT_TRUE(ButtonAfterStepAndFrame()) << "a target 5.0 away is within reach";
    struct Case {
        const char* what;
        void (*spoil)(game::Player&, game::AnimationController&);
    };
    const Case cases[] = {
        {"49 stamina", [](game::Player& p, game::AnimationController&) { p.stats.stamina.Current = 49.f; }},
        {"swimming", [](game::Player& p, game::AnimationController&) { p.IsSwiming = true; }},
        {"in the air", [](game::Player&, game::AnimationController& c) { c.AnimOnGround = false; }},
        {"walking to a car", [](game::Player& p, game::AnimationController&) { p.MoveToCar = true; }},
        {"switched off", [](game::Player& p, game::AnimationController&) { p.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(*player, *controller);
        EXPECT_FALSE(ButtonAfterStepAndFrame());
        player->stats.stamina.Current = 100.f;
        player->IsSwiming = false;
        controller->AnimOnGround = true;
        player->MoveToCar = false;
        player->SetEnabled(true);
        EXPECT_TRUE(ButtonAfterStepAndFrame());
    }

    world->DestroyImmediate(world->Find("Wall"));
    kick->isAbleToKick = false;
    TargetAt(5.01f);
    EXPECT_FALSE(ButtonAfterStepAndFrame());
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
    EXPECT_FALSE(kick->isAbleToKick);
}

// A press spends the stamina, plays the kick and holds vehicle entry; the hit lands half a
// second of game time later (a pause holds it), and the button stays away for 3 s.
TEST_F(SuperKickButtonTest, APressKicksHalfASecondLaterAndCoolsDownForThreeSeconds) {
    TargetAt(2.f);
    player->stats.stamina.Setup(50.f, 100.f);
    PressTheShownButton();
    EXPECT_TRUE(SuperKick::isInKickState);
    EXPECT_NEAR(player->stats.stamina.Current, 0.f, 0.5f) << "50 spent of 50";
    EXPECT_FLOAT_EQ(kick->kickTimer, SuperKick::KickCooldown);

    Frames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(SuperKick::isInKickState);
    EXPECT_FALSE(button->ActiveSelf());
    engine::Time::SetTimeScale(0.f);
    Frames(50, 0.02f);
    EXPECT_TRUE(SuperKick::isInKickState) << "no hit while paused";
    engine::Time::SetTimeScale(1.f);
    Frames(6, 0.02f);
    EXPECT_FALSE(SuperKick::isInKickState) << "the hit came and found nothing to kick";

    player->stats.stamina.Setup(100.f, 100.f);
    Frames(119, 0.02f);  // 2.9 s after the press
    EXPECT_FALSE(button->ActiveSelf());
    Frames(10, 0.02f);
    EXPECT_TRUE(button->ActiveSelf());
}

// Leaving the trigger ends a running kick; Reset forgets the target and hides the button.
TEST_F(SuperKickButtonTest, LeavingTheTriggerAndResetEndTheKick) {
    engine::SceneObject& wall = TargetAt(2.f);
    SuperKick::isInKickState = true;
    kick->OnTriggerEnd(*wall.GetComponent<engine::Collider>());
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_FALSE(kick->isAbleToKick);

    TargetAt(2.f);
    EXPECT_TRUE(ButtonAfterStepAndFrame());
    SuperKick::isInKickState = true;
    kick->Reset();
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_FALSE(kick->isAbleToKick);
    EXPECT_FALSE(button->ActiveSelf());
}

// Knocked into his ragdoll before the hit lands, the hero drops the hit with his kick: vehicle
// entry is open again, then and after he is back.
TEST_F(SuperKickButtonTest, AKickCutShortByTheHeroGoingOffIsOver) {
    TargetAt(2.f);
    PressTheShownButton();
    ASSERT_TRUE(SuperKick::isInKickState);
    Frames(10, 0.02f);
    hero->SetActive(false);
    EXPECT_FALSE(SuperKick::isInKickState);
    Frames(40, 0.02f);
    hero->SetActive(true);
    Frames(5, 0.02f);
    EXPECT_FALSE(SuperKick::isInKickState);
}

}  // namespace
