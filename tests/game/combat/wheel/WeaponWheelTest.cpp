/*
 * Tests the wheel from which the hero picks a weapon slot: when it opens, what a tap leads to and
 * which picture a slot shows. The fixture builds a hero, a hidden wheel with four slot buttons and
 * the managers around them, then drives the wheel through its panel and through button clicks.
 * Results are read back from the time scale, the preference store, the log and two callbacks. Much
 * of that state is static, so it is put back after a test. A tap needs an opened wheel, because
 * the buttons find their parts at their start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/wheel/ChooseWeaponPanel.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/wheel/UIWeaponHelper.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/weapons/WeaponSet.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/ShopManager.h"
#include "game/shell/UIGame.h"
#include "game/shell/WeaponDialogPanel.h"
#include "tests/game/player/PlayerFixture.h"

namespace hero_testing {
namespace {

using game::UIWeaponHelper;

// The hero's slots: 0 fists, 1 pistol, 2 shotgun, 3 minigun (locked behind an item here).
class WeaponWheelTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        engine::Log::SetQuiet(true);
        game::ShopManager::LoadBI();
        game::KelmRemoteConfig::Inter_weapons_Leave = false;
        // The callback is static and captures this fixture, so it must be cleared in TearDown;
        // otherwise a later call would reach a destroyed object.
        game::GamePrefs::HandleMap = [this](bool show) { mapShown.push_back(show); };
        // Stands in for the purchase dialog: the request is only noted and the after-purchase
        // callback is dropped, so asking for a slot does not buy it.
        purchase = game::WeaponDialogPanel::BuyWeaponSlotRequested.Add(
            [this](game::GameItem* item, const game::WeaponDialogPanel::AfterPurchase&) { asked.push_back(item); });
        Ground();
        PlayerHero();
        interactions = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
        world->CreateObject("UIGame").AddComponent<game::UIGame>();
        weapons = player->GetComponent<game::WeaponController>();
        weapons->select = engine::Sprites().Get("select");
        weapons->unSelect = engine::Sprites().Get("unSelect");
        slotItem = world->CreateObject("SlotItem").AddComponent<game::GameItem>();
        // The id under which the shop keeps the purchase; SetBIValue(77, 1) marks this item as
        // bought.
        slotItem->ID = 77;
        weapons->WeaponSet.Slots[3].BuyToUnlock.Reset(slotItem);

        engine::SceneObject& panelObject = world->CreateObject("Wheel");
        // Hidden before the panel and the slots are added, so their start waits for the first
        // opening and finds the animator, the slot indices and the icons already set.
        panelObject.SetActive(false);
        panel = panelObject.AddComponent<game::ChooseWeaponPanel>();
        panel->animator.Reset(panelObject.AddComponent<engine::Animator>());
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& b = world->CreateObject("Slot" + std::to_string(i));
            b.GetTransform().SetParent(&panelObject.GetTransform(), false);
            b.AddComponent<engine::Image>();
            b.AddComponent<engine::Button>();
            auto* helper = b.AddComponent<UIWeaponHelper>();
            helper->RelatedSlotIndex = i;
            helper->WeaponIcon.Reset(world->CreateObject("Icon").AddComponent<engine::Image>());
            // Pushed in slot order, so helpers[i] is the button of slot i.
            helpers.push_back(helper);
        }
        auto& manager = *world->CreateObject("WeaponManager").AddComponent<game::WeaponManager>();
        manager.chooseWeaponPanel.Reset(&panelObject);
        Frames(1, 0.02f);
    }
    void TearDown() override {
        game::WeaponDialogPanel::BuyWeaponSlotRequested.Remove(purchase);
        game::GamePrefs::HandleMap = nullptr;
        game::KelmRemoteConfig::Inter_weapons_Leave = false;
        // A test may end with the wheel open, which leaves the global time scale at 0.
        engine::Time::SetTimeScale(1.f);
        PlayerTest::TearDown();
        // Closed after the base tear-down, so that code running there still finds an open store.
        engine::Preferences().Close();
    }

    void Open() {
        // The frame after the opening lets the newly activated slot buttons run their start, which
        // a tap depends on.
        panel->OpenPanel();
        Frames(1, 0.02f);
    }
    void Tap(int slot) { helpers[size_t(slot)]->Owner().GetComponent<engine::Button>()->Click(); }
    game::Weapon* SlotWeapon(int slot) { return weapons->WeaponSet.Slots[size_t(slot)].WeaponInstance.Get(); }
    bool WheelOpen() const { return panel->Owner().ActiveSelf(); }
    // The picture on the slot's own object, which marks it as chosen or not; the weapon's picture
    // is on the separate WeaponIcon.
    engine::SpritePtr Frame(int slot) const {
        return helpers[size_t(slot)]->Owner().GetComponent<engine::Image>()->Picture;
    }

    std::string storePath;
    // The arguments given to HandleMap, in call order: false hides the map, true shows it.
    std::vector<bool> mapShown;
    std::vector<game::GameItem*> asked;
    engine::EventHandle purchase{};
    game::PlayerInteractionsManager* interactions = nullptr;
    game::WeaponController* weapons = nullptr;
    game::GameItem* slotItem = nullptr;
    game::ChooseWeaponPanel* panel = nullptr;
    std::vector<UIWeaponHelper*> helpers;
};

// A refused opening must leave no trace: time keeps running, no event is logged and the map is not
// touched.
TEST_F(WeaponWheelTest, InAVehicleTheWheelDoesNotOpen) {
    interactions->inVehicle = true;
    engine::LogCapture log;
    Open();
    EXPECT_FALSE(WheelOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(log.Contains("Choose_Weapon_Wheel_Open"));
    EXPECT_TRUE(mapShown.empty());
}

TEST_F(WeaponWheelTest, TheFirstTapWatchesAVideoThenUnlocksChoosesAndCloses) {
    weapons->ChooseSlot(1);
    auto* pistol = dynamic_cast<game::RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    // Drops calls made before the wheel opens, so the comparison below sees exactly the one from
    // the opening.
    mapShown.clear();
    engine::LogCapture log;
    Open();
    EXPECT_TRUE(WheelOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(log.Contains("Events: Choose_Weapon_Wheel_Open"));
    EXPECT_EQ(mapShown, (std::vector<bool>{false}));

    // Slot 2 has no stored unlock, so the tap goes through the rewarded video. No frame runs
    // before the checks: the unlock, the choice and the closing all happen within the click,
    // without the delay of an unlocked slot.
    Tap(2);
    EXPECT_TRUE(log.Contains("SHOW REWARDED AD: Wheels_weapon"));
    EXPECT_EQ(engine::Preferences().GetInt("Slot2", 0), 1);
    EXPECT_EQ(weapons->CurrentWeapon(), SlotWeapon(2));
    // The pistol held before the choice ends up without finite ammo, and its capacity equals its
    // actual count.
    EXPECT_FALSE(pistol->IsFiniteAmmo);
    EXPECT_EQ(pistol->AmmoCartridgeCapacity, pistol->actualAmmoCount);
    EXPECT_FALSE(WheelOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(Frame(2), weapons->select);
    EXPECT_EQ(Frame(1), weapons->unSelect);

    // The unlock was written through: a new run finds it.
    engine::Preferences().Close();
    ASSERT_TRUE(engine::Preferences().Open(storePath));
    EXPECT_EQ(engine::Preferences().GetInt("Slot2", 0), 1);
}

TEST_F(WeaponWheelTest, ALaterTapFramesAtOnceAndChoosesAfterAFifthOfARealSecond) {
    // Stored before the opening, so the slot counts as unlocked and the tap asks for no video.
    engine::Preferences().SetInt("Slot1", 1);
    Open();
    engine::LogCapture log;
    Tap(1);
    EXPECT_EQ(Frame(1), weapons->select);
    EXPECT_EQ(Frame(0), weapons->unSelect);
    EXPECT_FALSE(log.Contains("Wheels_weapon"));
    // Nine frames of 0.02 s make 0.18 s, just short of the 0.2 s delay; the two further frames
    // below make 0.22 s. The open wheel holds the time scale at 0, so a delay counted in scaled
    // time would not end.
    Frames(9, 0.02f);  // paused: real time only
    EXPECT_NE(weapons->CurrentWeapon(), SlotWeapon(1));
    EXPECT_TRUE(WheelOpen());
    Frames(2, 0.02f);
    EXPECT_EQ(weapons->CurrentWeapon(), SlotWeapon(1));
    EXPECT_FALSE(WheelOpen());
    EXPECT_FALSE(log.Contains("Inter_weapons_Leave"));
}

TEST_F(WeaponWheelTest, ASlotToBeBoughtAsksForItsPurchase) {
    // Tapped after its video, and at once on the reward.
    for (bool unlockedBefore : {true, false}) {
        asked.clear();
        engine::Preferences().SetInt("Slot3", unlockedBefore ? 1 : 0);
        Open();
        Tap(3);
        // Twelve frames make 0.24 s, enough for the 0.2 s delay of the already unlocked case.
        Frames(12, 0.02f);
        // Exactly one request in either case; a repeated one would make the list longer.
        EXPECT_EQ(asked, (std::vector<game::GameItem*>{slotItem})) << unlockedBefore;
        EXPECT_NE(weapons->CurrentWeapon(), SlotWeapon(3)) << unlockedBefore;
        // Closed by hand, so that the next round opens a closed wheel.
        panel->ClosePanel();
    }
    // Once bought, it is chosen.
    game::ShopManager::SetBIValue(77, 1);
    Open();
    Tap(3);
    Frames(12, 0.02f);
    EXPECT_EQ(weapons->CurrentWeapon(), SlotWeapon(3));
}

TEST_F(WeaponWheelTest, TheLeavingInterstitialFollowsItsSwitch) {
    for (bool on : {false, true}) {
        game::KelmRemoteConfig::Inter_weapons_Leave = on;
        Open();
        // Created after the opening, so it holds only what the closing logs.
        engine::LogCapture log;
        panel->ClosePanel();
        EXPECT_TRUE(log.Contains("Events: Choose_Weapon_Wheel_Close"));
        EXPECT_EQ(log.Contains("Show Interstitial: Inter_weapons_Leave"), on);
        EXPECT_EQ(mapShown.back(), true);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST_F(WeaponWheelTest, TheHintPlaysOnlyAtTheFirstStartEver) {
    // The fixture has already run a frame, but the wheel was hidden, so its start has not yet
    // written the flag.
    EXPECT_EQ(engine::Preferences().GetInt("WeaponAnim", 0), 0);
    Open();
    EXPECT_TRUE(panel->animator->Enabled());
    engine::Preferences().Close();
    // Reading the flag from a reopened store shows that it outlives a run, which "first start
    // ever" rests on.
    ASSERT_TRUE(engine::Preferences().Open(storePath));
    EXPECT_EQ(engine::Preferences().GetInt("WeaponAnim", 0), 1);

    // This object is active from the beginning, so the panel starts in the next frame without
    // being opened. It finds the stored flag and switches its animator off.
    engine::SceneObject& again = world->CreateObject("WheelAgain");
    auto* second = again.AddComponent<game::ChooseWeaponPanel>();
    second->animator.Reset(again.AddComponent<engine::Animator>());
    Frames(1, 0.02f);
    EXPECT_FALSE(second->animator->Enabled());
}

TEST_F(WeaponWheelTest, AnEmptySlotShowsItsIconAndALockedOneTheStoresPicture) {
    Open();  // the buttons find their parts at their start
    // Without a prefab the picture depends on BuyToUnlock alone. While an item is set, the slot
    // shows the shop's locked sprite and can still be tapped, which is how its purchase is asked
    // for; once the item is cleared, it shows the empty icon and takes no taps.
    weapons->WeaponSet.Slots[3].WeaponPrefab.Reset();
    auto& shop = *world->CreateObject("Shop").AddComponent<game::ShopManager>();
    shop.ShopIcons.LockedSlotSprite = engine::Sprites().Get("locked");
    helpers[3]->EmptySlotIcon = engine::Sprites().Get("empty");
    helpers[3]->UpdateImage();
    EXPECT_EQ(helpers[3]->WeaponIcon->Picture, shop.ShopIcons.LockedSlotSprite);
    EXPECT_TRUE(helpers[3]->Owner().GetComponent<engine::Button>()->Interactable);
    weapons->WeaponSet.Slots[3].BuyToUnlock.Reset();
    helpers[3]->UpdateImage();
    EXPECT_EQ(helpers[3]->WeaponIcon->Picture, helpers[3]->EmptySlotIcon);
    EXPECT_FALSE(helpers[3]->Owner().GetComponent<engine::Button>()->Interactable);
    helpers[2]->UpdateImage();
    // A slot with a prefab shows the image of that weapon.
    EXPECT_EQ(helpers[2]->WeaponIcon->Picture, weapons->WeaponSet.Slots[2].WeaponPrefab->image);
}

TEST_F(WeaponWheelTest, AnEmptySlotStillToBeBoughtTakesNoWeapon) {
    game::WeaponSet set;
    // The order matters: the universal slot stands at index 0, ahead of the main one. A main
    // weapon fits both, so the search answers 1 while slot 0 is unbought and 0 as soon as item 77
    // is bought.
    for (game::WeaponSlotTypes t : {game::WeaponSlotTypes::Universal, game::WeaponSlotTypes::Main})
        set.Slots.push_back(game::WeaponSlot{t, {}, {}, {}, {}});
    set.Slots[0].BuyToUnlock.Reset(slotItem);
    EXPECT_FALSE(set.Slots[0].Available());
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(game::WeaponSlotTypes::Main), 1);
    game::ShopManager::SetBIValue(77, 1);
    EXPECT_TRUE(set.Slots[0].Available());
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(game::WeaponSlotTypes::Main), 0);
}

}  // namespace
}  // namespace hero_testing
