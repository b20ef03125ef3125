// The hero's own step: the move states, stamina, landings and his set-up.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/population/RagdollDrowning.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/progress/stats/StatBar.h"
#include "game/shell/DangerIndicator.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::InputType;
using game::Player;
using MoveState = game::Player::MoveState;
using hero_testing::PlayerTest;

// Sprint gives Sprint on the ground and Default in the air; aiming needs a gun; crouch crouches.
TEST_F(PlayerTest, TheMoveStateFollowsTheInputsAndWhereTheHeroIs) {
    Ground();
    struct Case {
        const char* what;
        float height;  // where the hero starts
        InputType held;
        bool pistol;
        MoveState expected;
    };
    const Case cases[] = {
        {"sprint on the ground", 0.f, InputType::Sprint, false, MoveState::Sprint},
        {"sprint in the air", 6.f, InputType::Sprint, false, MoveState::Default},
        {"aim with the fists", 0.f, InputType::Aim, false, MoveState::Default},
        {"aim with the pistol", 0.f, InputType::Aim, true, MoveState::Aim},
        {"crouch", 0.f, InputType::Crouch, false, MoveState::Crouch},
    };
    float x = -20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 6.f;
        Player& p = PlayerHero({x, c.height, 0.f});
        if (c.pistol) p.WeaponController()->ChooseSlot(1);
        Steps(c.height > 0.f ? 2 : 20);
        EXPECT_EQ(controller->AnimOnGround, c.height == 0.f);
        Hold(InputType::Move, glm::vec2(0.f, 1.f));
        Hold(c.held, true);
        Steps(1);
        EXPECT_EQ(p.state, c.expected);
        Release(c.held);
        Release(InputType::Move);
        world->DestroyImmediate(hero);
    }
}

// The super-fly toggle waits for the fly input to be released; held longer than 0.3 s it
// toggles again.
TEST_F(PlayerTest, TheFlyToggleTakesEffectOnReleaseAtMostEveryThreeTenths) {
    Ground();
    struct Case {
        int heldSteps;  // of 0.02 s
        MoveState after;
    };
    const Case cases[] = {{1, MoveState::Fly}, {10, MoveState::Fly}, {18, MoveState::Default}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldSteps);
        Player& p = PlayerHero();
        controller->UseSuperFly = true;
        Steps(20);
        Hold(InputType::Fly, true);
        for (int i = 0; i < c.heldSteps; ++i) {
            Steps(1);
            EXPECT_EQ(p.state, MoveState::Default) << "unchanged while the input is held";
        }
        Release(InputType::Fly);
        Steps(1);
        EXPECT_EQ(p.state, c.after);
        EXPECT_EQ(p.defMoveState, c.after);
        EXPECT_FALSE(p.needToSwitchDefMoveState);
        world->DestroyImmediate(hero);
    }
}

// Below the sprint's cost the sprint input is dropped for the step and the bar is told what
// sprinting costs; a sprint always runs forward, whatever the stick says.
TEST_F(PlayerTest, SprintNeedsItsCostInStaminaAndRunsForward) {
    Ground();
    struct Case {
        float stamina;
        MoveState state;
        float forward;  // the stick's forward after the stamina step
        std::vector<float> told;
    };
    const Case cases[] = {{0.3f, MoveState::Default, 0.f, {0.4f}}, {10.f, MoveState::Sprint, 1.f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        Player& p = PlayerHero();
        auto* bar = hero->AddComponent<hero_testing::RecordingDisplay>();
        p.stats.stamina.StatDisplay.Reset(bar);
        Steps(20);
        p.stats.stamina.Current = c.stamina;
        Hold(InputType::Move, glm::vec2(1.f, 0.f));
        Hold(InputType::Sprint, true);
        Steps(1);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.inputs.sprint, c.state == MoveState::Sprint);
        EXPECT_FLOAT_EQ(p.inputs.moveInput.x, 1.f);
        EXPECT_FLOAT_EQ(p.inputs.moveInput.y, c.forward);
        EXPECT_EQ(bar->changes, c.told);
        Release(InputType::Sprint);
        Release(InputType::Move);
        world->DestroyImmediate(hero);
    }
}

// Below 15 % of its maximum stamina makes its bar blink in the bar's own colour (the bar's
// own blink on changes is off here, so only the warning's shows).
TEST_F(PlayerTest, LowStaminaBlinksItsBarInTheBarsColour) {
    Ground();
    const engine::Color white{1.f, 1.f, 1.f, 1.f};
    const engine::Color blue{0.15f, 0.55f, 0.95f, 1.f};
    for (const float fraction : {0.1f, 0.2f}) {
        SCOPED_TRACE(fraction);
        Player& p = PlayerHero();
        engine::SceneObject& barObject = world->CreateObject("StaminaBar");
        barObject.SetActive(false);
        auto* bar = barObject.AddComponent<game::StatBar>();
        bar->BarColor = blue;
        bar->DoSetColor = true;
        bar->DoBlink = false;
        engine::SceneObject& blink = world->CreateObject("Blink");
        blink.GetTransform().SetParent(&barObject.GetTransform(), false);
        blink.AddComponent<engine::Animator>();
        auto* image = blink.AddComponent<engine::Image>();
        image->SetColor(white);
        barObject.SetActive(true);
        p.stats.stamina.StatDisplay.Reset(bar);
        p.stats.stamina.RegenPerSecond = 0.f;
        Steps(5);
        image->SetColor(white);
        p.stats.stamina.Current = fraction * p.stats.stamina.Max;
        Steps(1);
        const engine::Color shown = image->GetColor();
        if (fraction < 0.15f) {
            EXPECT_FLOAT_EQ(shown.r, blue.r);
            EXPECT_FLOAT_EQ(shown.b, blue.b);
        } else {
            EXPECT_FLOAT_EQ(shown.r, 1.f) << "no blink at or above 15 %";
        }
        world->DestroyImmediate(&barObject);
        world->DestroyImmediate(hero);
    }
}

// A jump costs StaminaPerJump and holds the refill back.
TEST_F(PlayerTest, AJumpCostsFiveStamina) {
    Ground();
    Player& p = PlayerHero();
    Steps(20);
    const float before = p.stats.stamina.Current;
    int jumps = 0;
    controller->JumpEvent.Add([&] { ++jumps; });
    Hold(InputType::Jump, true);
    Steps(1);
    Release(InputType::Jump);
    ASSERT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(p.stats.stamina.Current, before - 5.f);
    EXPECT_FLOAT_EQ(p.StaminaRefillDelay, 1.5f);
}

// A landing faster than 10 hurts by (v - 10)^2 x mass / 75 and knocks the hero down; in
// water, at 10, or with superhero landings nothing hurts.
TEST_F(PlayerTest, HardLandingsHurtAndKnockTheHeroDown) {
    Ground();
    engine::SceneObject& ragdoll = RagdollTemplate();
    struct Case {
        const char* what;
        float vy;
        bool inWater, superhero;
        float damage;
        bool ragdoll;
    };
    const Case cases[] = {
        {"at 12", -12.f, false, false, 4.f, true},
        {"at 10", -10.f, false, false, 0.f, false},
        {"at 12 in water", -12.f, true, false, 0.f, false},
        {"a superhero at 12", -12.f, false, true, 0.f, false},
    };
    float x = -20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 6.f;
        Player& p = PlayerHero({x, 0.f, 0.f}, [&](Player& hero) { hero.Ragdoll.Reset(&ragdoll); });
        HeroBody().SetMass(75.f);
        controller->useSuperheroLandings = c.superhero;
        p.UpdateOnFallImpact();
        Steps(5);
        const float health = p.Health.Current;
        p.IsInWater = c.inWater;
        controller->OnFallImpactCallback(glm::vec3(0.f, c.vy, 0.f));
        EXPECT_NEAR(health - p.Health.Current, c.damage, 1e-4f);
        EXPECT_EQ(p.CurrentRagdoll() != nullptr, c.ragdoll);
        EXPECT_EQ(hero->ActiveSelf(), !c.ragdoll);
        p.ClearCurrentRagdoll();
        world->DestroyImmediate(hero);
    }
}

// The set-up looks for the navigation agent: without one it says so and goes on without it;
// with one it switches it off. The health starts within the remote maximum.
TEST_F(PlayerTest, TheSetUpLogsAMissingAgentAndKeepsHealthWithinTheRemoteMaximum) {
    Ground();
    struct Case {
        const char* what;
        bool agent;
        int32_t remoteMax;
        float statHealth;
        float current, max;
    };
    const Case cases[] = {
        {"an agent, the stat below the remote maximum", true, 400, 300.f, 300.f, 400.f},
        {"no agent, the stat above the remote maximum", false, 400, 650.f, 400.f, 400.f},
        {"no remote maximum: the stat's", true, 0, 650.f, 650.f, 650.f},
    };
    const int32_t remote = game::KelmRemoteConfig::player_max_health;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::KelmRemoteConfig::player_max_health = c.remoteMax;
        engine::LogCapture log;
        Player& p = PlayerHero({0.f, 0.f, 0.f}, [&](Player& hero) {
            for (game::StatsMas& entry : hero.stats.upgradeValues)
                if (entry.stat == game::StatsList::Health) entry.values.assign(6, c.statHealth);
            if (!c.agent) {
                world->DestroyImmediate(hero.GetComponent<engine::NavMeshAgent>());
                hero.agent.Reset(nullptr);
            }
        });
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Can't find agent"), !c.agent);
        if (c.agent) {
            EXPECT_FALSE(p.agent->Enabled());
        }
        EXPECT_FLOAT_EQ(p.Health.Current, c.current);
        EXPECT_FLOAT_EQ(p.Health.Max, c.max);
        // Walking on goes on without an agent.
        Hold(InputType::Move, glm::vec2(0.f, 1.f));
        Steps(10);
        Release(InputType::Move);
        EXPECT_GT(hero->GetTransform().Position().z, 0.05f);
        world->DestroyImmediate(hero);
    }
    game::KelmRemoteConfig::player_max_health = remote;
}

// Deep in water the hero swims, which costs stamina; swimming with no stamina left he drowns
// at DamagePerDrow a second through any defence.
TEST_F(PlayerTest, SwimmingCostsStaminaAndDrownsWhenItIsGone) {
    Ground();
    engine::SceneObject& pond = Box("Pond", {0.f, 2.f, 0.f}, {20.f, 4.f, 20.f}, "Water", true);
    pond.GetComponent<engine::BoxCollider>()->SetCenter({0.f, -2.f, 0.f});
    struct Case {
        float stamina;
        bool drowns;
    };
    for (const Case& c : {Case{5.f, false}, Case{0.f, true}}) {
        SCOPED_TRACE(c.stamina);
        game::Player& p = PlayerHero();
        p.Defence.SetValue(game::DamageType::Water, 0.5f);
        p.Health.RegenPerSecond = 0.f;
        Steps(3);
        ASSERT_TRUE(p.IsSwiming);
        p.stats.stamina.Current = c.stamina;
        const float health = p.Health.Current;
        Steps(1);
        EXPECT_TRUE(p.IsSwiming);
        EXPECT_EQ(p.IsDrowning, c.drowns);
        EXPECT_NEAR(health - p.Health.Current, c.drowns ? 10.f * 0.02f : 0.f, 1e-4f);
        EXPECT_NEAR(p.stats.stamina.Current, c.drowns ? 0.f : c.stamina - 0.4f * 0.02f, 1e-4f);
        world->DestroyImmediate(hero);
    }
}

// A hero who drowns falls into a ragdoll that floats at the surface he swam in.
TEST_F(PlayerTest, AHeroWhoDrownsFloatsAsARagdollAtTheSurface) {
    world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
    Ground();
    engine::SceneObject& pond = Box("Pond", {0.f, 2.f, 0.f}, {20.f, 4.f, 20.f}, "Water", true);
    pond.GetComponent<engine::BoxCollider>()->SetCenter({0.f, -2.f, 0.f});
    engine::SceneObject& ragdoll = RagdollTemplate();
    game::Player& p = PlayerHero({0.f, 0.f, 0.f}, [&](game::Player& h) { h.Ragdoll.Reset(&ragdoll); });
    Steps(3);
    ASSERT_TRUE(p.IsSwiming);
    p.stats.stamina.Current = 0.f;
    p.Health.RegenPerSecond = 0.f;
    p.Health.Current = 0.1f;
    for (int i = 0; i < 50 && hero->ActiveSelf(); ++i) Steps(1);
    ASSERT_TRUE(p.IsDead());
    ASSERT_NE(p.CurrentRagdoll(), nullptr);
    engine::Transform* hips = game::Human::GetHipsTransform(p.CurrentRagdoll());
    ASSERT_NE(hips, nullptr);
    const auto* drowning = hips->Owner().GetComponent<game::RagdollDrowning>();
    ASSERT_NE(drowning, nullptr);
    EXPECT_TRUE(drowning->isInit);
    EXPECT_NEAR(drowning->waterHight, 2.f, 1e-3f);
}

// Flying above the locomotion's MaxHigh costs OverHighDamagePerTic a second and shows the
// danger warning; below it the warning goes.
TEST_F(PlayerTest, FlyingTooHighHurts) {
    Ground();
    engine::SceneObject& panel = world->CreateObject("DangerPanel");
    panel.AddComponent<engine::Image>();
    auto* text = world->CreateObject("DangerText").AddComponent<engine::Text>();
    engine::SceneObject& indicatorObject = world->CreateObject("DangerIndicator");
    indicatorObject.SetActive(false);
    auto* indicator = indicatorObject.AddComponent<game::DangerIndicator>();
    indicator->Panel.Reset(&panel);
    indicator->Text.Reset(text);
    indicatorObject.SetActive(true);
    struct Case {
        float height;
        float damage;
    };
    for (const Case& c : {Case{30.f, 25.f * 0.02f}, Case{10.f, 0.f}}) {
        SCOPED_TRACE(c.height);
        game::Player& p = PlayerHero();
        Steps(5);
        controller->MaxHigh = 20.f;
        p.Health.RegenPerSecond = 0.f;
        p.defMoveState = MoveState::Fly;
        hero->GetTransform().SetPosition({0.f, c.height, 0.f});
        physics->SyncTransforms();
        EXPECT_EQ(p.ToHighToFly(), c.damage > 0.f);
        const float health = p.Health.Current;
        Steps(1);
        EXPECT_NEAR(health - p.Health.Current, c.damage, 1e-4f);
        EXPECT_EQ(indicator->IsActive, c.damage > 0.f);
        EXPECT_EQ(panel.ActiveSelf(), c.damage > 0.f);
        if (c.damage > 0.f) {
            EXPECT_EQ(text->GetText(), "You are too hight. \u0421ome down!");
        }
        world->DestroyImmediate(hero);
    }
}

// The hero ignores knocks from small dynamic things and while swimming; with superhero
// landings only dynamic things knock him. A knock that counts hurts and lays him down.
TEST_F(PlayerTest, KnocksCountOnlyFromTheRightThings) {
    Ground();
    engine::SceneObject& ragdoll = RagdollTemplate();
    engine::SceneObject& bridge = WakeUpTemplate();
    struct Case {
        const char* what;
        const char* layer;
        bool superhero, swimming, knocked;
    };
    const Case cases[] = {
        {"a small dynamic thing", "SmallDynamic", false, false, false},
        {"a big dynamic thing", "BigDynamic", false, false, true},
        {"a wall", "Default", false, false, true},
        {"a wall, superhero", "Default", true, false, false},
        {"a big dynamic thing, superhero", "BigDynamic", true, false, true},
        {"a big dynamic thing while swimming", "BigDynamic", false, true, false},
    };
    float x = -24.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 6.f;
        game::Player& p = PlayerHero({x, 0.f, 0.f}, [&](game::Player& hero) {
            hero.Ragdoll.Reset(&ragdoll);
            hero.RagdollWakeUper.Reset(&bridge);
        });
        Steps(5);
        controller->useSuperheroLandings = c.superhero;
        p.IsSwiming = c.swimming;
        engine::SceneObject& other = Box("Thing", {x, 1.f, 2.f}, {1.f, 1.f, 1.f}, c.layer);
        engine::ContactPoint contact;
        contact.point = {x, 1.f, 0.3f};
        contact.normal = {0.f, 0.f, -1.f};
        engine::Collision hit;
        hit.collider = other.GetComponent<engine::Collider>();
        hit.object = &other;
        hit.transform = &other.GetTransform();
        hit.relativeVelocity = {0.f, 0.f, -30.f};
        hit.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        const float health = p.Health.Current;
        p.OnCollisionBegin(hit);
        EXPECT_EQ(p.Health.Current < health, c.knocked);
        EXPECT_EQ(p.CurrentRagdoll() != nullptr, c.knocked);
        p.ClearCurrentRagdoll();
        world->DestroyImmediate(&other);
        world->DestroyImmediate(hero);
    }
}

// In super-fly the hero's audio source plays a fly sound whose pitch grows with the speed m
// and the height h (of MaxHigh): m + 0.75 h^2, louder by m + h^2; back on foot it stops.
TEST_F(PlayerTest, TheFlySoundFollowsSpeedAndHeight) {
    Ground();
    game::Player& p = PlayerHero({0.f, 0.f, 0.f}, [](game::Player& hero) {
        hero.FlySounds = {std::make_shared<engine::AudioClip>(engine::AudioClip{"Fly", 3.f})};
    });
    Steps(5);
    p.defMoveState = MoveState::Fly;
    controller->MaxHigh = 100.f;
    hero->GetTransform().SetPosition({0.f, 50.f, 0.f});
    controller->forwardAmount = 0.4f;
    controller->strafeAmount = -0.2f;
    p.Footsteps();
    engine::AudioSource* source = p.AudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(p.FlyingSound);
    EXPECT_NEAR(source->Pitch(), 0.4f + 0.75f * 0.25f, 1e-5f);
    EXPECT_NEAR(source->Volume(), (0.4f + 0.25f) * game::SoundManager::instance().GetSoundValue(), 1e-5f);
    p.defMoveState = MoveState::Default;
    p.Footsteps();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(p.FlyingSound);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.f);
}

}  // namespace
