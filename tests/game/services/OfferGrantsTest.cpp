// The rewarded offers' grants on the hero from his template: the revive and health grants,
// the weapon grant choosing the offered slot and naming its weapon, and the health pack that
// opens the offer as the hero's pick-up sensor walks in and withdraws only its own offer as it
// walks out.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/services/HealtPack_Env.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "tests/game/services/OfferWorld.h"

using namespace game;

namespace {

class OfferGrantsTest : public offer_testing::OfferWorld {
protected:
    void SetUp() override {
        OfferWorld::SetUp();
        pack = &world->CreateObject("Health Pack");
        healthPack = pack->AddComponent<HealtPack_Env>();
        Frames(1);
    }

    engine::SceneObject* pack = nullptr;
    HealtPack_Env* healthPack = nullptr;
};

TEST_F(OfferGrantsTest, ReviveAndHealthFillByTheRemoteMaximumAndTheHealthPackGoes) {
    ASSERT_EQ(KelmRemoteConfig::player_max_health, 400);
    for (RewardType kind : {RewardType::Revive, RewardType::Health}) {
        SCOPED_TRACE(engine::EnumName(kind));
        player->Health.Setup(1.f, 1000.f);
        pack->SetActive(true);
        engine::LogCapture log;
        hub->HandleUniversalPopup(true, pack, kind);
        Watch();
        EXPECT_FLOAT_EQ(player->Health.Current, 401.f);
        EXPECT_EQ(pack->ActiveSelf(), kind == RewardType::Revive) << "the health grant takes the pack";
        EXPECT_TRUE(log.Contains(kind == RewardType::Revive ? "Events: Player_Health_Revived_Rewarded_Video"
                                                            : "Events: Player_Health_Refill_Rewarded"));
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST_F(OfferGrantsTest, TheWeaponGrantChoosesTheOfferedSlotAndNamesItsWeapon) {
    WeaponController& weapons = *PlayerManager::Instance()->DefaultWeaponController();
    ASSERT_NE(weapons.WeaponSet.WeaponInSlot(3), nullptr);
    popup->lastPickUpGun = 3;
    engine::LogCapture log;
    hub->HandleUniversalPopup(true, pack, RewardType::Weapon);
    Watch();
    EXPECT_EQ(engine::Preferences().GetInt("Slot3", 0), 1);
    EXPECT_TRUE(log.Contains("Events: Pickup_Gun_Rewarded_Video"));
    EXPECT_TRUE(log.Contains(std::string("Events: Pickup_Weapon_Rewarded_") +
                             engine::EnumName(weapons.WeaponSet.WeaponInSlot(3)->WeaponNameInList)));
    EXPECT_FALSE(pack->ActiveSelf());

    // An empty slot: logged, and no name read from nothing.
    popup->lastPickUpGun = 40;
    engine::LogCapture empty;
    hub->HandleUniversalPopup(true, pack, RewardType::Weapon);
    Watch();
    EXPECT_TRUE(empty.Contains("weapon slot 40 holds no weapon; no weapon is named"));
    EXPECT_FALSE(empty.Contains("Pickup_Weapon_Rewarded_"));
    EXPECT_EQ(engine::Preferences().GetInt("Slot40", 0), 1);
}

TEST_F(OfferGrantsTest, TheCheatGrantUnlocksAndKeepsTheMediumRectangle) {
    int told = 0;
    const engine::EventHandle phone = UniversalPopup::CheatsUnlocked.Add([&] { ++told; });
    engine::LogCapture log;
    hub->HandleUniversalPopup(true, nullptr, RewardType::UnlockCheat);
    Watch();
    UniversalPopup::CheatsUnlocked.Remove(phone);
    EXPECT_EQ(GamePrefs::MobileCheatUnlock(), 1);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(log.Contains("Hide Max MRec"));
    EXPECT_FALSE(popup->panel->ActiveSelf());
}

TEST_F(OfferGrantsTest, TheStaminaGrantFillsTheStatToItsTopAndTakesThePack) {
    CharacterStat& stamina = player->stats.stamina;
    stamina.Setup(1.f, 100.f);
    hub->HandleUniversalPopup(true, pack, RewardType::Stamina);
    Watch();
    EXPECT_FLOAT_EQ(stamina.Current, 100.f);
    EXPECT_FALSE(pack->ActiveSelf());
}

// The pack offers when the pick-up sensor walks in (not while driving), and walking out takes
// back only its own offer; a pending revive offer is never replaced by it.
TEST_F(OfferGrantsTest, TheHealthPackOpensAndWithdrawsOnlyItsOwnOffer) {
    hub->playerIsDriving = true;
    healthPack->OnTriggerBegin(*sensor);
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::Health));
    hub->playerIsDriving = false;
    healthPack->OnTriggerBegin(*sensor);
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::Health));
    EXPECT_EQ(popup->activePickupObj.Get(), pack);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    healthPack->OnTriggerEnd(*sensor);
    EXPECT_FALSE(popup->panel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

    hub->HandleUniversalPopup(true, nullptr, RewardType::Revive);
    healthPack->OnTriggerBegin(*sensor);
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::Revive)) << "the revive offer stays";
    healthPack->OnTriggerEnd(*sensor);
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::Revive)) << "leaving the pack closes nothing it did not open";
    hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

}  // namespace
