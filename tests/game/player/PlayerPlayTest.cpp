// The hero played through the input slots from start to finish on a small scene: he walks,
// sprints, jumps, runs off a 10 m drop, lies as a ragdoll and gets up again.

#include <gtest/gtest.h>

#include "game/runtime/PoolManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::InputType;
using MoveState = game::Player::MoveState;
using hero_testing::PlayerTest;

using PlayerPlayTest = PlayerTest;

TEST_F(PlayerPlayTest, WalkSprintJumpFallIntoARagdollAndGetUp) {
    world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
    Box("Ground", {0.f, -0.5f, 0.f}, {80.f, 1.f, 80.f});
    Box("Platform", {0.f, 9.5f, -15.f}, {10.f, 1.f, 20.f});  // top at 10, edge at z = -5
    engine::SceneObject& ragdoll = RagdollTemplate();
    engine::SceneObject& bridge = WakeUpTemplate();
    game::Player& p = PlayerHero({0.f, 10.f, -22.f}, [&](game::Player& hero) {
        hero.Ragdoll.Reset(&ragdoll);
        hero.RagdollWakeUper.Reset(&bridge);
    });
    Steps(20);
    ASSERT_TRUE(controller->AnimOnGround);
    const float health = p.Health.Current;

    // Walk forward.
    const float z0 = hero->GetTransform().Position().z;
    Hold(InputType::Move, glm::vec2(0.f, 1.f));
    Steps(50);
    EXPECT_EQ(p.state, MoveState::Default);
    const float walked = hero->GetTransform().Position().z - z0;
    EXPECT_GT(walked, 0.5f);

    // Sprint: faster, and it costs stamina.
    const float stamina = p.stats.stamina.Current;
    Hold(InputType::Sprint, true);
    const float z1 = hero->GetTransform().Position().z;
    Steps(50);
    EXPECT_EQ(p.state, MoveState::Sprint);
    EXPECT_GT(hero->GetTransform().Position().z - z1, walked);
    EXPECT_LT(p.stats.stamina.Current, stamina);
    Release(InputType::Sprint);

    // Jump: up and five stamina.
    Steps(5);
    const float beforeJump = p.stats.stamina.Current;
    Hold(InputType::Jump, true);
    Steps(1);
    Release(InputType::Jump);
    EXPECT_FLOAT_EQ(p.stats.stamina.Current, beforeJump - 5.f);
    Steps(5);
    EXPECT_FALSE(controller->AnimOnGround);

    // On over the edge: the 10 m drop knocks him down into his ragdoll.
    for (int i = 0; i < 400 && hero->ActiveSelf(); ++i) Steps(1);
    ASSERT_FALSE(hero->ActiveSelf()) << "fell into a ragdoll";
    ASSERT_NE(p.CurrentRagdoll(), nullptr);
    EXPECT_LT(p.Health.Current, health);
    EXPECT_LT(p.CurrentRagdoll()->GetTransform().Position().y, 3.f);
    Release(InputType::Move);

    // Once the ragdoll rests he gets up where it lies.
    for (int i = 0; i < 50 * 20 && !hero->ActiveSelf(); ++i) Steps(1);
    ASSERT_TRUE(hero->ActiveSelf()) << "got up";
    EXPECT_EQ(p.CurrentRagdoll(), nullptr);
    EXPECT_LT(hero->GetTransform().Position().y, 1.f);
    EXPECT_GT(p.Health.Current, 0.f);
    Steps(20);
    Hold(InputType::Move, glm::vec2(0.f, 1.f));
    const glm::vec3 up = hero->GetTransform().Position();
    Steps(30);
    EXPECT_GT(glm::distance(hero->GetTransform().Position(), up), 0.3f) << "walks on";
}

}  // namespace
