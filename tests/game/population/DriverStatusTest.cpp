/*
 * Checks who takes the hits aimed at a driver's proxy status: the hero gets them passed on, anyone
 * else takes them on the proxy's own health. Init ties the proxy to a driver and copies the hero's
 * faction and health, so the hero is set up first. Its second argument decides what gets through:
 * with true bullets hurt, with false only Instant damage does, unless the hero is a transformer.
 */
#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/population/DriverStatus.h"
#include "../combat/CombatWorld.h"

using namespace game;

namespace {

class DriverStatusTest : public testing_support::CombatWorld {
protected:
    // A registered hero with the player's own component.
    Player& HeroPlayer() {
        engine::SceneObject& o = world->CreateObject("Hero");
        auto& hero = *o.AddComponent<Player>();
        hero.Faction = Faction::Player;
        hero.Init();
        registry.RegisterPlayer(hero);
        return hero;
    }
    DriverStatus& Proxy() {
        engine::SceneObject& o = world->CreateObject("DriverStatus");
        return *o.AddComponent<DriverStatus>();
    }
};

TEST_F(DriverStatusTest, TheHerosProxyMirrorsHimAndPassesHitsToHim) {
    Player& hero = HeroPlayer();
    hero.Health.Setup(70.f, 150.f);
    DriverStatus& proxy = Proxy();
    proxy.Init(&hero.Owner(), true);
    EXPECT_TRUE(proxy.IsPlayer());
    EXPECT_FALSE(proxy.InArmoredVehicle());
    EXPECT_EQ(proxy.Faction, Faction::Player);
    EXPECT_FLOAT_EQ(proxy.Health.Current, 70.f);
    EXPECT_FLOAT_EQ(proxy.Health.Max, 150.f);

    proxy.OnHit(DamageType::Bullet, nullptr, 20.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    // 70 less 20. The proxy's health is a copy made in Init, so it does not follow the hero's.
    EXPECT_FLOAT_EQ(hero.Health.Current, 50.f);
    EXPECT_FLOAT_EQ(proxy.Health.Current, 70.f) << "the proxy's own health is untouched";
}

TEST_F(DriverStatusTest, AnArmouredSeatLetsOnlyInstantDamageThrough) {
    Player& hero = HeroPlayer();
    DriverStatus& proxy = Proxy();
    proxy.Init(&hero.Owner(), false);
    proxy.OnHit(DamageType::Bullet, nullptr, 20.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(hero.Health.Current, 100.f);
    proxy.OnHit(DamageType::Instant, nullptr, 20.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(hero.Health.Current, 80.f);
    // Set after Init, yet the next hit already gets through, so the flag is looked up when the hit
    // arrives. The bullet stopped before now takes 80 down to 60.
    hero.IsTransformer = true;
    proxy.OnHit(DamageType::Bullet, nullptr, 20.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(hero.Health.Current, 60.f) << "the robot form takes everything";
}

TEST_F(DriverStatusTest, SomeoneElseTakesHitsOnTheProxyItself) {
    engine::SceneObject& stranger = world->CreateObject("Stranger");
    DriverStatus& proxy = Proxy();
    proxy.Init(&stranger, true);
    EXPECT_FALSE(proxy.IsPlayer());
    proxy.OnHit(DamageType::Bullet, nullptr, 30.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    // The proxy starts with 100 of its own.
    EXPECT_FLOAT_EQ(proxy.Health.Current, 70.f);
}

TEST_F(DriverStatusTest, AnArmouredNonHeroDriverIsKilledOnlyByInstantDamage) {
    engine::SceneObject& stranger = world->CreateObject("Stranger");
    DriverStatus& proxy = Proxy();
    proxy.Init(&stranger, false);
    // Three times the full health, so a single hit let through would kill.
    proxy.OnHit(DamageType::Bullet, nullptr, 300.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    proxy.OnHit(DamageType::Explosion, nullptr, 300.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FLOAT_EQ(proxy.Health.Current, 100.f);
    EXPECT_FALSE(proxy.Dead);
    proxy.OnHit(DamageType::Instant, nullptr, 300.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_TRUE(proxy.Dead);
}

}  // namespace
