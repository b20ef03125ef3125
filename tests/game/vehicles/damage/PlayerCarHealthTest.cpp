// The player's own car: the rewarded repair offered before it is lost, and its death with him
// inside, which leaves it in place and costs him health once.

#include <gtest/gtest.h>

#include "game/player/factions/FactionsManager.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../HeldOffers.h"
#include "../SeatFixture.h"

namespace {

using game::VehicleStatus;

using vehicle_testing::HeldOffers;

// A car with 100 health that counts as the player's own, with him sitting in it, so that each test
// only has to strike it.
class PlayerCarHealthTest : public vehicle_testing::SeatWorld {
protected:
    void SetUp() override {
        SeatWorld::SetUp();
        car = &Vehicle<game::DrivableVehicle>(glm::vec3(0.f), "PlayerCar");
        Frames(1);
        status = car->GetVehicleStatus();
        // Set after the first frame, so nothing done during that frame can replace the value.
        status->Health.Setup(100.f, 100.f);
        // Both are needed: the record says which car is his, the flag that he is inside.
        entry->LastDrivableVehicle.Reset(car);
        entry->inVehicle = true;
    }
    // A bullet with no attacker named, so only the amount of damage differs between calls.
    void Hit(float damage) {
        status->OnHit(game::DamageType::Bullet, nullptr, damage, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
    }
    game::DrivableVehicle* car = nullptr;
    VehicleStatus* status = nullptr;
};

TEST_F(PlayerCarHealthTest, AHitToCriticalOffersTheRepairAndHoldsTheCarUntilAnswered) {
    auto* offers = world->CreateObject("Offers").AddComponent<HeldOffers>();
    // 74 leaves 26 and no offer, while 75 would leave 25 and brings one: the critical level is
    // reached at a quarter of full health.
    Hit(74.f);
    EXPECT_EQ(status->currentSmokeState, VehicleStatus::SmokeState::None);  // no SmokePoint: level untouched
    EXPECT_FALSE(offers->pending);
    EXPECT_FLOAT_EQ(status->Health.Current, 26.f);

    status->Health.Setup(100.f, 100.f);
    Hit(75.f);
    ASSERT_TRUE(offers->pending);
    EXPECT_EQ(offers->asked, game::HelpfullAdsType::VehicleRepair);
    EXPECT_TRUE(status->Immortal);
    // The hit that triggers the offer is not taken off. Immortal holds the car as it was until the
    // answer comes.
    EXPECT_FLOAT_EQ(status->Health.Current, 100.f);

    // Accepting lets go of Immortal: the repair itself comes with the reward.
    auto answer = std::move(offers->pending);
    // The answer was moved out of the holder first, so nothing that happens to the holder during
    // the call can disturb it.
    answer(true);
    EXPECT_FALSE(status->Immortal);
    EXPECT_FALSE(status->Dead);
}

TEST_F(PlayerCarHealthTest, DecliningTheOfferEndsTheCarAtOnceAndThePlayerLosesHealthOnce) {
    auto* offers = world->CreateObject("Offers").AddComponent<HeldOffers>();
    // Plenty of health, so that the loss can be read in full as a difference.
    hero->Health.Setup(1000.f, 1000.f);
    Hit(80.f);
    ASSERT_TRUE(offers->pending);
    auto answer = std::move(offers->pending);
    answer(false);
    EXPECT_TRUE(status->Dead);
    EXPECT_FALSE(status->Immortal);
    const float after = hero->Health.Current;
    EXPECT_FLOAT_EQ(after, 1000.f - float(game::KelmRemoteConfig::player_max_health));
    // The car stays where it is; further hits and the fire do not kill it again.
    EXPECT_TRUE(car->Owner().ActiveInHierarchy());
    // Three further causes of death are tried: a heavy hit, a direct call and 120 frames of
    // waiting. His health must not move, since the car is already dead.
    Hit(500.f);
    status->CustomDeadNow();
    Frames(120);
    EXPECT_FLOAT_EQ(hero->Health.Current, after);
}

TEST_F(PlayerCarHealthTest, WithoutAReadyOfferACriticalHitEndsThePlayersCar) {
    world->CreateObject("Offers").AddComponent<game::HelpfullAdsManager>();
    // The same blow that brought an offer in the first test. With none ready there is nothing to
    // wait for, so the car dies within the call and Immortal must not stay set.
    Hit(75.f);
    EXPECT_TRUE(status->Dead);
    EXPECT_FALSE(status->Immortal);
}

}  // namespace

// Uses the plain seat fixture, because the one above would put the player inside a car and here he
// is on foot.
class ShotCarTest : public vehicle_testing::SeatWorld {};

TEST_F(ShotCarTest, TheHeroOnFootShootingADrivenCarAttacksItsDriverButRammingItDoesNot) {
    auto& car = Vehicle<game::DrivableVehicle>(glm::vec3(0.f, 0.f, 10.f), "Traffic");
    Frames(1);
    auto* driver = world->CreateObject("Driver").AddComponent<game::DriverStatus>();
    driver->Faction = game::Faction::Civilian;
    car.CurrentDriver.Reset(driver);
    VehicleStatus& s = *car.GetVehicleStatus();
    // Far more than the two hits of 5 take, so the car's death cannot be what changes the
    // relations.
    s.Health.Setup(1000.f, 1000.f);
    auto& factions = game::FactionsManager::Instance();
    const float calm = factions.GetPlayerRelationsValue(game::Faction::Police);

    auto* heroDriver = world->CreateObject("HeroDriver").AddComponent<game::DriverStatus>();
    heroDriver->Faction = game::Faction::Player;
    // The attacker belongs to the player's faction, yet a collision must leave the relations
    // exactly as they were.
    s.OnHit(game::DamageType::Collision, heroDriver, 5.f, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(factions.GetPlayerRelationsValue(game::Faction::Police), calm);

    // The same damage as a bullet from the hero costs him standing with the police, although the
    // driver is a civilian.
    s.OnHit(game::DamageType::Bullet, hero, 5.f, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
    EXPECT_LT(factions.GetPlayerRelationsValue(game::Faction::Police), calm);
}
