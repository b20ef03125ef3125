// The player manager: the start-up set-up of the scene's hero, the ragdoll instance, what
// enemies aim at and the sight lines from the hero.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/runtime/PoolManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using hero_testing::PlayerTest;
using PlayerManagerTest = PlayerTest;

// At start-up the manager takes the scene's hero as the current and default one and runs his
// initializer: his controllers are set up, his agent is off, he is the registry's hero.
TEST_F(PlayerManagerTest, TheStartUpSetsUpTheScenesHero) {
    Ground();
    game::Player& p = PlayerHero();
    game::PlayerManager* players = game::PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->Player(), &p);
    EXPECT_EQ(players->DefaulPlayer(), &p);
    EXPECT_EQ(players->Hero(), &p);
    EXPECT_EQ(players->AnimationController(), controller);
    EXPECT_EQ(players->DefaulAnimationController(), controller);
    EXPECT_EQ(players->WeaponController(), hero->GetComponent<game::WeaponController>());
    EXPECT_TRUE(players->PlayerIsDefault());
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_FALSE(players->IsGettingInOrOut());
    EXPECT_FALSE(players->WeaponIsRecharging());
    EXPECT_EQ(game::EntityManager::Instance().Player(), &p);
    EXPECT_FALSE(p.agent->Enabled());
    EXPECT_NE(p.WeaponController()->CurrentWeapon(), nullptr) << "the weapons are set up";
    EXPECT_FLOAT_EQ(p.Health.Current, p.Health.Max);
}

// The ragdoll instance is made once from the hero's template and kept switched off; enemies
// aim at the hero, and at his ragdoll's status while he lies as one.
TEST_F(PlayerManagerTest, TheRagdollInstanceAndWhatEnemiesAimAt) {
    world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
    Ground();
    engine::SceneObject& ragdoll = RagdollTemplate();
    engine::SceneObject& bridge = WakeUpTemplate();
    game::Player& p = PlayerHero({0.f, 0.f, 0.f}, [&](game::Player& hero) {
        hero.Ragdoll.Reset(&ragdoll);
        hero.RagdollWakeUper.Reset(&bridge);
    });
    game::PlayerManager* players = game::PlayerManager::Instance();
    engine::SceneObject* instance = players->PlayerRagdoll();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &ragdoll);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(players->PlayerRagdoll(), instance);
    EXPECT_EQ(players->PlayerAsTarget(), &p);

    Steps(5);
    p.ReplaceOnRagdoll(true, false);
    ASSERT_EQ(p.CurrentRagdoll(), instance);
    game::HitEntity* target = players->PlayerAsTarget();
    EXPECT_NE(target, &p);
    EXPECT_EQ(target, instance->GetComponentInChildren<game::RagdollStatus>(true));
    // Health given to the hero reaches the ragdoll he lies as, within its maximum.
    auto* status = static_cast<game::RagdollStatus*>(target);
    p.Health.Current = 100.f;
    status->Health.Current = 100.f;
    p.AddHealth(50.f);
    EXPECT_FLOAT_EQ(p.Health.Current, 150.f);
    EXPECT_FLOAT_EQ(status->Health.Current, std::min(150.f, status->Health.Max));
}

// Sight lines stop at obstacles on the mask; the hit-entity form looks no further than its
// range, the transform form the whole way.
TEST_F(PlayerManagerTest, SightLinesFromTheHero) {
    Ground();
    PlayerHero();
    game::PlayerManager* players = game::PlayerManager::Instance();
    players->PlayerSignlineMask = 1u << Layer("SimpleStaticObject");
    Box("Wall", {0.f, 1.f, 30.f}, {10.f, 4.f, 0.5f}, "SimpleStaticObject");
    struct Case {
        const char* what;
        float z;  // the target's place, ahead of the hero
        float range;
        bool seen, seenByTransform;
    };
    const Case cases[] = {
        {"in front of the wall", 20.f, 50.f, true, true},
        {"behind the wall", 40.f, 50.f, false, false},
        {"behind the wall, beyond the range", 40.f, 25.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& o = world->CreateObject("Target");
        o.GetTransform().SetPosition({0.f, 0.f, c.z});
        auto* target = o.AddComponent<game::HitEntity>();
        physics->SyncTransforms();
        EXPECT_EQ(players->OnPlayerSignline(target, c.range), c.seen);
        EXPECT_EQ(players->OnPlayerSignline(&o.GetTransform()), c.seenByTransform);
        players->PlayerSignlineRadius = c.range;
        EXPECT_EQ(players->OnPlayerSignline(target), c.seen);
        world->DestroyImmediate(&o);
    }
}

}  // namespace
