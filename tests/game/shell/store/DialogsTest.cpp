// The store's dialogs: buying a locked weapon slot through the question (the price charged and
// its currency, no yes without the means), an ability going into a slot of its kind without a
// gem credited for the press, and the free gems for a watched video.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/HelpfulAds.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/shell/WeaponDialogPanel.h"
#include "game/shell/store/DialogPanels.h"
#include "tests/game/shell/store/StoreScreenFixture.h"

using namespace game;

namespace {

// Records the offers instead of asking.
class OfferLog : public HelpfullAdsManager {
public:
    // The callback is dropped without being called, so no video ever counts as watched. A change
    // in gems after a press could then come only from the press itself.
    void OfferAssistance(HelpfullAdsType type, HelpCallback helpCallback) override {
        offered.push_back(type);
        (void)helpCallback;
    }
    std::vector<HelpfullAdsType> offered;
};

// Adds to the store screen what the dialogs need: a yes/no question with its texts and button, a
// hidden gems panel, a place for dialogs, and a spare slot priced at 30 gems. The tests then act
// through the store's own calls and read the question, the slot buttons and the player's gems.
class DialogsTest : public store_test::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        // Pauses are held outside the test's world, so one left by another test would spoil the
        // check that the question gave its own back.
        GameplayUtils::ClearPauses();
        engine::SceneObject& q = Child(*screen, "Question");
        question = q.AddComponent<UniversalYesNoPanel>();
        question->Content.Reset(Child(q, "Body").AddComponent<engine::RectLayout>());
        question->HeaderContent.Reset(Child(q, "Header").AddComponent<engine::RectLayout>());
        question->HeaderText.Reset(Child(q, "HeaderText").AddComponent<engine::Text>());
        question->MessageText.Reset(Child(q, "Message").AddComponent<engine::Text>());
        question->YesButton.Reset(Child(q, "Yes").AddComponent<engine::Button>());
        engine::SceneObject& gemsPanel = Child(*screen, "GemsPanel");
        // The free gems test adds its panel component to this same object, reached through
        // BuyGemsPanel, and opens it with OpenGemsPanel.
        gemsPanel.SetActive(false);
        store->BuyGemsPanel.Reset(&gemsPanel);
        store->Links.DialogPanelPlaceholder.Reset(&Child(*screen, "Dialogs"));
        slot = &Item("Spare slot", 5003, ItemsTypes::Bonus, 30);
        slot->ShopVariables.gemPrice = true;
        Category("Bonuses", ItemsTypes::Bonus, {slot});
        Frames(1);
    }
    void TearDown() override {
        // Sales and equipped abilities are static and outlive the world. A test here puts a sale
        // on the spare slot and an ability into a slot, and the items behind both go with the
        // world.
        SalesManager::ClearSales();
        PlayerAbilityManager::ActiveAbilities = {};
        PlayerAbilityManager::PasiveAbilities = {};
        GameplayUtils::ClearPauses();
        StoreScreenTest::TearDown();
    }
    // Builds a slot button with the given helper type and registers it with the panel. The name
    // counts the helpers made so far, while `index` is the slot the button stands for: the first
    // button of a panel is "Slot0" even when its index is 1.
    template <class Helper>
    Helper& SlotButton(ShopDialogPanel& panel, int32_t index) {
        engine::SceneObject& b = Child(panel.Owner(), "Slot" + std::to_string(panel.DialogHelpers.size()));
        Helper& helper = *b.AddComponent<Helper>();
        helper.ButtonIcon.Reset(b.AddComponent<engine::Image>());
        helper.Button.Reset(b.AddComponent<engine::Button>());
        helper.DialogPanel.Reset(&panel);
        helper.SlotIndex = index;
        // The item's icon sits on a child, so it can be switched off for an empty slot while the
        // button itself stays visible.
        helper.ItemIcon.Reset(Child(b, "Icon").AddComponent<engine::Image>());
        panel.DialogHelpers.emplace_back(&helper);
        return helper;
    }
    bool Pressable(const DialogSlotHelper& helper) const { return helper.Button->Interactable; }

    UniversalYesNoPanel* question = nullptr;
    GameItem* slot = nullptr;
};

TEST_F(DialogsTest, ALockedSlotIsBoughtForTheGemsItsQuestionStates) {
    // Ten percent off the price of 30 leaves 27, the figure that the question, the yes button and
    // the charge must agree on.
    SalesManager::SetSale(slot->ID, 10);
    int followUps = 0;
    PlayerInfoManager::SetGems(20);
    WeaponDialogPanel::BuyWeaponSlot(slot, [&] { ++followUps; });
    ASSERT_TRUE(question->IsShown());
    EXPECT_EQ(question->HeaderText->GetText(), "Buy slot?");
    EXPECT_EQ(question->MessageText->GetText(), "Do you realy want to buy Spare slot for 27 gems?") << "the price charged";
    EXPECT_FALSE(question->YesButton->Interactable) << "20 gems do not pay 27";
    // Both questions share one counter, so its final value of 1 also proves that answering no does
    // not run the follow-up.
    question->NoClick();

    PlayerInfoManager::SetGems(40);
    WeaponDialogPanel::BuyWeaponSlot(slot, [&] { ++followUps; });
    EXPECT_TRUE(question->YesButton->Interactable);
    question->YesClick();
    // 40 - 27 = 13; charging the full price would leave 10.
    EXPECT_EQ(PlayerInfoManager::Gems(), 13);
    EXPECT_TRUE(ShopManager::BoughtAlredy(*slot));
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(GameplayUtils::AnyPause()) << "the question gave its pause back";

    // Only the currency changes. The sale still holds, so the amount stays 27.
    slot->ShopVariables.gemPrice = false;
    EXPECT_EQ(WeaponDialogPanel::BuySlotQuestion(*slot), "Do you realy want to buy Spare slot for 27 money?");
}

TEST_F(DialogsTest, AnAbilityGoesIntoASlotOfItsKindAndThePressCreditsNoGems) {
    auto& fly = Item<GameItemFly>("Flight", 31, ItemsTypes::Ability);
    fly.IsActive = true;
    fly.ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();
    engine::SceneObject& dialog = Child(*screen, "Abilities");
    auto& panel = *dialog.AddComponent<SuperPowerDialogPanel>();
    panel.DialogPanelTypes = {ItemsTypes::Ability};
    // Three slots meet one active ability: one marked Active, one left passive, and one with the
    // plain helper. Only the first may become pressable.
    auto& active = SlotButton<DialogSuperpowerSlotHelper>(panel, 1);
    active.Active = true;
    auto& passive = SlotButton<DialogSuperpowerSlotHelper>(panel, 0);
    auto& wrongKind = SlotButton<DialogSlotHelper>(panel, 2);
    // The prefab list points at the panel already in the scene, and the checks below read that
    // same panel and its buttons, so they rely on this object being shown and not a copy.
    store->Links.DialogPanelPrefabs = {engine::Ref<ShopDialogPanel>(&panel)};
    Frames(1);
    ShopManager::Give(fly, false);
    // A known balance, so that a credit for the press would show as more than 5.
    PlayerInfoManager::SetGems(5);

    ShopManager::OpenDialogPanel(&fly);
    ASSERT_TRUE(dialog.ActiveSelf());
    EXPECT_TRUE(Pressable(active));
    EXPECT_FALSE(Pressable(passive)) << "an active ability takes no passive slot";
    EXPECT_FALSE(Pressable(wrongKind));
    active.OnClick();
    // The ability lands at the button's SlotIndex, 1, although the button was the first one added
    // to the panel.
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].Get(), &fly);
    EXPECT_EQ(PlayerInfoManager::Gems(), 5) << "equipping credits nothing";
    EXPECT_FALSE(dialog.ActiveSelf()) << "the dialog closes";

    // The press closed the dialog, so it is opened again to see the icons drawn from the slots'
    // new contents.
    ShopManager::OpenDialogPanel(&fly);
    EXPECT_EQ(active.ItemIcon->GetSprite(), fly.ShopVariables.ItemIcon) << "the slot shows what it holds";
    EXPECT_TRUE(active.ItemIcon->Owner().ActiveSelf());
    EXPECT_FALSE(passive.ItemIcon->Owner().ActiveSelf());
}

TEST_F(DialogsTest, TheFreeGemsButtonOffersTheVideoWhileTheOffersAreReady) {
    engine::SceneObject& helpsObject = Child(*screen, "Helps");
    // The helps object stays inactive until both the offer log and the gems offer, with its type
    // and amount, are in place.
    helpsObject.SetActive(false);
    auto& helps = *helpsObject.AddComponent<OfferLog>();
    auto& gems = *Child(helpsObject, "FreeGems").AddComponent<MoneyAds>();
    gems.AdsType = HelpfullAdsType::FreeGems;
    gems.AddedMoney = 10;
    helpsObject.SetActive(true);
    auto& inapps = *Child(*screen, "Inapps").AddComponent<InappsManager>();
    inapps.FreeGemsIcon = std::make_shared<engine::Sprite>();
    engine::SceneObject& dialog = *store->BuyGemsPanel.Get();
    auto& panel = *dialog.AddComponent<BuyGemsDialogPanel>();
    panel.InappsManager.Reset(&inapps);
    auto& free = SlotButton<DialogBuyGemsSlotHelper>(panel, 0);
    free.ForFree = true;
    free.ValueText.Reset(Child(free.Owner(), "Value").AddComponent<engine::Text>());
    free.PriceText.Reset(Child(free.Owner(), "Price").AddComponent<engine::Text>());
    auto& paid = SlotButton<DialogBuyGemsSlotHelper>(panel, 1);
    Frames(1);

    helps.IsReady = false;
    store->OpenGemsPanel();
    EXPECT_FALSE(Pressable(free)) << "greyed while the offers are not ready";
    helps.IsReady = true;
    // Nothing closes the panel between the two openings, so the second one must read IsReady
    // afresh and not keep the greyed button.
    store->OpenGemsPanel();
    EXPECT_TRUE(Pressable(free));
    EXPECT_FALSE(Pressable(paid));
    EXPECT_EQ(free.PriceText->GetText(), "FREE!");
    // The 10 is the AddedMoney of the FreeGems offer; the slot itself holds no amount.
    EXPECT_EQ(free.ValueText->GetText(), "X10");
    EXPECT_EQ(free.ItemIcon->GetSprite(), inapps.FreeGemsIcon);

    PlayerInfoManager::SetGems(5);
    free.OnClick();
    // Comparing the whole list checks that the press made exactly one offer, and of the right
    // type.
    EXPECT_EQ(helps.offered, std::vector<HelpfullAdsType>{HelpfullAdsType::FreeGems});
    EXPECT_EQ(PlayerInfoManager::Gems(), 5) << "the video's end pays, not the press";
    EXPECT_FALSE(Pressable(free)) << "taken until the dialog opens again";
}

}  // namespace
