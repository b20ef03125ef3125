#include <gtest/gtest.h>

#include "game/combat/EntityManager.h"
#include "game/missions/GameEventManager.h"
#include "game/player/HitEntity.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class EntityManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->CreateObject("Events").AddComponent<GameEventManager>();
    }
    HitEntity& Entity(const char* name) { return *world->CreateObject(name).AddComponent<HitEntity>(); }
    EntityManager& registry = EntityManager::Instance();
};

TEST_F(EntityManagerTest, RegisteringAgainForgetsTheKill) {
    HitEntity& e = Entity("E");
    registry.Register(e);
    registry.Register(e);
    EXPECT_TRUE(registry.IsRegistered(e));
    registry.OnDeath(e);
    EXPECT_FALSE(registry.IsRegistered(e));
    EXPECT_TRUE(registry.EntityWasKilled(e));
    registry.Register(e);
    EXPECT_TRUE(registry.IsRegistered(e));
    EXPECT_FALSE(registry.EntityWasKilled(e));
}

TEST_F(EntityManagerTest, ADestroyedEntityIsNoLongerKnown) {
    HitEntity& hero = Entity("Hero");
    registry.RegisterPlayer(hero);
    EXPECT_EQ(registry.Player(), &hero);
    world->Destroy(&hero.Owner());
    Frames(1);
    EXPECT_EQ(registry.Player(), nullptr);
}

TEST_F(EntityManagerTest, OnlyTheHerosLastHitRaisesThePlayerKill) {
    HitEntity& hero = Entity("Hero");
    HitEntity& other = Entity("Other");
    registry.RegisterPlayer(hero);
    std::vector<HitEntity*> kills;
    registry.PlayerKillEvent.Add(&hero.Owner(), [&](HitEntity* victim) { kills.push_back(victim); });

    HitEntity& a = Entity("A");
    HitEntity& b = Entity("B");
    a.LastHitOwner.Reset(&hero);
    b.LastHitOwner.Reset(&other);
    registry.OnDeath(a);
    registry.OnDeath(b);
    EXPECT_EQ(kills, (std::vector<HitEntity*>{&a}));
    EXPECT_TRUE(registry.EntityWasKilled(b));
}

}  // namespace
