// A weapon lying in the street: the model it shows, the slot it offers as the hero walks in on
// foot, the grant of a watched video, and walking out withdrawing only its own offer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/population/pickups/ActivateGun.h"
#include "tests/game/services/OfferWorld.h"

using namespace game;

namespace {

// The sensor, hub, popup and Watch come from OfferWorld. The tests call the trigger handlers
// themselves, so no physics contact is needed.
class ActivateGunTest : public offer_testing::OfferWorld {
protected:
    // A gun of `models` models, switched on once its fields are set.
    ActivateGun& Gun(int32_t slot, int models, std::vector<int32_t> slots = {}) {
        engine::SceneObject& o = world->CreateObject("Street gun");
        // The model is chosen as the gun comes on, so the slots and models must be in place before
        // that.
        o.SetActive(false);
        auto* g = o.AddComponent<ActivateGun>();
        g->gunId = slot;
        g->randomGunIds = std::move(slots);
        for (int i = 0; i < models; ++i) {
            engine::SceneObject& model = world->CreateObject("Model " + std::to_string(i));
            model.GetTransform().SetParent(&o.GetTransform(), false);
            g->guns.emplace_back(&model);
        }
        o.SetActive(true);
        Frames(1);
        return *g;
    }
    // Reads each model's own flag, so the count does not depend on whether the gun itself is on.
    static int Shown(const ActivateGun& g) {
        int shown = 0;
        for (const auto& m : g.guns) shown += m->ActiveSelf();
        return shown;
    }
};

TEST_F(ActivateGunTest, ARandomGunShowsOneModelAndOffersItsSlot) {
    const std::vector<int32_t> slots = {3, 5, 7};
    // The choice is random, so eight guns are tried, and the index, the model shown and the slot
    // offered must agree: index 1 means model 1 and slot 5.
    for (int round = 0; round < 8; ++round) {
        ActivateGun& gun = Gun(0, 3, slots);
        ASSERT_GE(gun.activateGun, 0);
        ASSERT_LT(gun.activateGun, 3);
        EXPECT_EQ(Shown(gun), 1);
        EXPECT_TRUE(gun.guns[size_t(gun.activateGun)]->ActiveSelf());
        gun.OnTriggerBegin(*sensor);
        EXPECT_TRUE(hub->IsOfferOpen(RewardType::Weapon));
        EXPECT_EQ(popup->lastPickUpGun, slots[size_t(gun.activateGun)]);
        gun.OnTriggerEnd(*sensor);
        EXPECT_FALSE(hub->IsOfferOpen(RewardType::Weapon));
        world->DestroyImmediate(&gun.Owner());
    }
}

TEST_F(ActivateGunTest, AFixedGunKeepsItsModelsAndAWatchedVideoGrantsItsSlot) {
    ActivateGun& gun = Gun(3, 2);
    EXPECT_EQ(Shown(gun), 2) << "as placed";
    gun.OnTriggerBegin(*sensor);
    EXPECT_EQ(popup->lastPickUpGun, 3);
    // An open offer stops time; the grant has to set it running again, as checked below.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Watch();
    EXPECT_EQ(engine::Preferences().GetInt("Slot3", 0), 1);
    EXPECT_FALSE(gun.Owner().ActiveSelf()) << "taken from the street";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(ActivateGunTest, NothingIsOfferedWhileDrivingOrWithoutASlot) {
    ActivateGun& gun = Gun(3, 1);
    hub->playerIsDriving = true;
    gun.OnTriggerBegin(*sensor);
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::Weapon));
    hub->playerIsDriving = false;

    // Capturing starts before the guns are made, so a line written while they are switched on is
    // caught as well.
    engine::LogCapture log;
    ActivateGun& bare = Gun(0, 0);
    ActivateGun& unlisted = Gun(0, 2, {4});
    // Two models but one listed slot: index 0 has slot 4 and index 1 lies past the end. It is set
    // by hand because the random choice could land on 0.
    unlisted.activateGun = 1;
    for (ActivateGun* g : {&bare, &unlisted}) {
        g->OnTriggerBegin(*sensor);
        EXPECT_FALSE(hub->IsOfferOpen(RewardType::Weapon));
    }
    EXPECT_TRUE(log.Contains("Street gun Street gun has neither a slot nor models"));
    EXPECT_TRUE(log.Contains("model 1 has no slot in randomGunIds"));
}

TEST_F(ActivateGunTest, WalkingOutWithdrawsOnlyItsOwnOffer) {
    ActivateGun& gun = Gun(3, 1);
    // Another kind of offer is already open when he reaches the gun, and walking out must leave it
    // open.
    hub->HandleUniversalPopup(true, nullptr, RewardType::Revive);
    gun.OnTriggerBegin(*sensor);
    gun.OnTriggerEnd(*sensor);
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::Revive));
    // Walking out left the revive offer open, so the test closes it itself.
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

}  // namespace
