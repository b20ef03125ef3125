// The store as its screen works it: categories and items read from the tabs and lists, the
// price shown is the price checked and charged, the gem exchange, what may be bought again,
// free items, and the purchases kept across a restart.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/missions/Achievement.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SalesManager.h"
#include "game/shell/store/UIHighlightsManager.h"
#include "tests/game/progress/ProgressTest.h"

using namespace game;

namespace {

// A store screen of two categories, ammunition and bonuses, with a purchase area and an
// exchange panel; the player's values beside it.
class StoreTest : public progress_test::ProgressTest {
protected:
    // The order matters: static sales and purchases are emptied first, then the player's values
    // are made, then the store that reads them. The restart test repeats the last two steps in the
    // same order.
    void SetUp() override {
        ProgressTest::SetUp();
        SalesManager::ClearSales();
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        info = &MakeInfoManager();
        Build();
    }
    void TearDown() override {
        // Sales are static, and the price test sets some.
        SalesManager::ClearSales();
        ProgressTest::TearDown();
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // The flag picks the currency, and with it the purchase record: coin items are looked up in
    // BoughtItemsCoins, gem items in BoughtItemsGems.
    template <class T = GameItem>
    T& Item(const std::string& name, int32_t id, ItemsTypes type, int32_t price, bool gems = false) {
        T& item = *Child(*items, name).AddComponent<T>();
        item.ID = id;
        item.Type = type;
        item.ShopVariables.Name = name;
        item.ShopVariables.price = price;
        item.ShopVariables.gemPrice = gems;
        return item;
    }
    // A tab and its list "Viewport/Content" holding a button per item.
    ShopCategory& Category(const std::string& name, ItemsTypes type, const std::vector<GameItem*>& members) {
        // Headings take IDs from 900 up by type, clear of the small IDs the items use. A second
        // category of the same type would repeat the ID.
        GameItem& heading = Item(name, 900 + int32_t(type), type, 0);
        heading.ShopVariables.isDivision = true;
        ShopCategory& tab = *Child(*store->Links.Categories, name).AddComponent<ShopCategory>();
        tab.GameItem.Reset(&heading);
        engine::SceneObject& list = Child(*store->Links.Elements, name);
        tab.Container.Reset(&list);
        engine::SceneObject& content = Child(Child(list, "Viewport"), "Content");
        for (GameItem* member : members) Child(content, member->Owner().Name()).AddComponent<ShopItem>()->GameItem.Reset(member);
        return tab;
    }
    // Kept apart from SetUp because the restart test builds a second store with it. Every pointer
    // member except info is assigned anew here, so pointers a test took from the earlier store
    // must not be used afterwards.
    void Build() {
        engine::SceneObject& shop = world->CreateObject("Shop");
        store = shop.AddComponent<ShopManager>();
        shop.AddComponent<StuffManager>();
        items = &Child(shop, "Items");
        items->AddComponent<ItemsManager>();
        engine::SceneObject& screen = Child(shop, "Screen");
        store->Links.Categories.Reset(&Child(screen, "Categories"));
        store->Links.Elements.Reset(&Child(screen, "Elements"));
        store->Links.Price.Reset(Child(screen, "Price").AddComponent<engine::Text>());
        store->Links.BuyPanel.Reset(&Child(screen, "BuyPanel"));
        store->Links.BuyButton.Reset(&Child(screen, "BuyButton"));
        store->Links.OpenExchangePanelButton.Reset(&Child(screen, "ExchangeButton"));
        store->Links.ExchangePanel.Reset(&Child(screen, "ExchangePanel"));
        store->NeedMoneyText.Reset(Child(screen, "NeedMoney").AddComponent<engine::Text>());
        store->MoneyText.Reset(Child(screen, "MoneyToGet").AddComponent<engine::Text>());
        store->GemText.Reset(Child(screen, "GemsToPay").AddComponent<engine::Text>());
        engine::SceneObject& gemsPanel = Child(screen, "GemsPanel");
        gemsPanel.AddComponent<ShopDialogPanel>();
        // Closed from the start, so that finding it shown later proves the store opened it.
        gemsPanel.SetActive(false);
        store->BuyGemsPanel.Reset(&gemsPanel);
        store->Links.DialogPanelPlaceholder.Reset(&Child(screen, "Dialogs"));
        // The exchange works through a catalogue item of its own: hidden from the lists, paid in
        // gems, and without a limit (MaxAmount 0), so that it can be used several times running.
        // It has no button, since it is in no Category call.
        exchange = &Item<GameItemBonus>("Exchange", 50, ItemsTypes::Bonus, 0, true);
        exchange->BonusType = BonusTypes::Money;
        exchange->ShopVariables.InstantEquip = true;
        exchange->ShopVariables.MaxAmount = 0;
        exchange->ShopVariables.HideInShop = true;
        store->ExchangeItem.Reset(exchange);

        rounds = &Item("Rounds", 1, ItemsTypes::PatronContainer, 35);
        rounds->ShopVariables.MaxAmount = 0;
        // One purchase adds 30 to the count held, the figure the tests below expect from a single
        // Buy.
        rounds->ShopVariables.PerStackAmount = 30;
        // Keeps the default amounts: one purchase records 1.
        rockets = &Item("Rockets", 2, ItemsTypes::PatronContainer, 40, true);
        moneyBonus = &Item<GameItemBonus>("Money bonus", 3, ItemsTypes::Bonus, 5, true);
        moneyBonus->BonusType = BonusTypes::Money;
        // Ammo comes first, and the rounds first within it: the opening test expects that tab and
        // that item to be selected by default.
        Category("Ammo", ItemsTypes::PatronContainer, {rounds, rockets});
        Category("Bonuses", ItemsTypes::Bonus, {moneyBonus});
        Frames(1);
    }
    std::string Text(const engine::Ref<engine::Text>& text) const { return text.Get()->GetText(); }
    // Asks for the whole chain of parents, so an active button inside a closed panel counts as not
    // shown.
    bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o.Get()->ActiveInHierarchy(); }
    // Null when no button carries the ID.
    ShopItem* Button(int32_t id) {
        ShopItem* item = nullptr;
        ShopCategory* category = nullptr;
        store->GetShopItem(id, item, category);
        return item;
    }

    PlayerInfoManager* info = nullptr;
    ShopManager* store = nullptr;
    engine::SceneObject* items = nullptr;
    GameItemBonus* exchange = nullptr;
    GameItem* rounds = nullptr;
    GameItem* rockets = nullptr;
    GameItemBonus* moneyBonus = nullptr;
};

TEST_F(StoreTest, OpeningShowsTheFirstCategoryAndItemAndPausesUnderItsOwnToken) {
    // Whether the store is open follows from the tabs' active state alone; Enable has not been
    // called yet at this point.
    store->Links.Categories->SetActive(false);
    EXPECT_FALSE(ShopManager::IsOpen());
    store->Links.Categories->SetActive(true);
    EXPECT_TRUE(ShopManager::IsOpen()) << "the store is open while its tabs are shown";

    int opened = 0;
    store->ShopOpeningEvent.Add([&] { ++opened; });
    store->Enable();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(store->activeCategory->GameItem->Type, ItemsTypes::PatronContainer);
    EXPECT_EQ(store->currentItem->GameItem.Get(), rounds);
    EXPECT_TRUE(store->activeCategory->Container->ActiveSelf());
    EXPECT_TRUE(GameplayUtils::IsPausedBy(ShopManager::PauseToken));
    // The pause shows as a time scale of 0, so the game's scaled time stands still while the store
    // is open.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);

    std::vector<ShopCategory*> categories = store->GetShopCategores();
    ASSERT_EQ(categories.size(), 2u);
    // Changing category closes the list left behind and selects the new one's first item, so
    // currentItem is never left in a hidden list.
    store->ChangeCategory(categories[1]);
    EXPECT_FALSE(categories[0]->Container->ActiveSelf());
    EXPECT_EQ(store->currentItem->GameItem.Get(), moneyBonus);

    store->Disable();
    // Checks for pauses under any token, not only the store's, so a leftover of another kind would
    // fail too.
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

TEST_F(StoreTest, TheCatalogueViewKeepsItsOrderAndAnAbsentTypeFindsNothing) {
    // The extra arguments narrow the search within a type, here to bonuses of the money kind.
    const std::any money[] = {BonusTypes::Money};
    ShopCategory* category = nullptr;
    ShopItem* item = nullptr;
    EXPECT_EQ(store->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, money, category, item), moneyBonus);
    EXPECT_EQ(item, Button(3));
    // Both out parameters still hold the hit from the search above, so the null checks prove that
    // a miss overwrites them rather than leaving the old result.
    EXPECT_EQ(store->GetShopItemByType<GameItemBonus>(ItemsTypes::Vehicle, money, category, item), nullptr);
    EXPECT_EQ(category, nullptr);
    EXPECT_EQ(item, nullptr);
    ASSERT_EQ(store->ShopStuff.size(), 2u);
    EXPECT_EQ(store->ShopStuff[0].type, ItemsTypes::PatronContainer) << "in the order of the tabs";
    // The view nests type, then category, then items, each in screen order.
    ASSERT_EQ(store->ShopStuff[0].categories[0].items.size(), 2u);
    EXPECT_EQ(store->ShopStuff[0].categories[0].items[1]->GameItem.Get(), rockets);

    // The money bonus is the one money item with a button, so the jump has to end on ID 3.
    store->JumpToMoneyCategory();
    EXPECT_EQ(store->currentItem.Get(), Button(3));
}

// The price shown is the sale price truncated, and it is the price checked and charged: with
// exactly that much the purchase goes through and leaves nothing; with one less it is refused
// and nothing changes.
TEST_F(StoreTest, ThePriceShownIsThePriceChargedAndNoBalanceGoesBelowIt) {
    struct Case {
        int32_t price;
        float sale;
        int32_t shown;
    };
    // The first four prices end in a half: 35 less 10 % is 31.5 and shows as 31, 25 gives 22.5 and
    // 22, 15 gives 13.5 and 13, 5 less 30 % gives 3.5 and 3. Rounding to nearest could pass none
    // of 31, 13 and 3. 45 less 20 % is exactly 36, and a sale of 0 leaves the list price.
    const Case cases[] = {{35, 10, 31}, {25, 10, 22}, {15, 10, 13}, {5, 30, 3}, {45, 20, 36}, {35, 0, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(int(c.sale)) + " %");
        // Each case starts with nothing held; otherwise the second one would find the item bought
        // already and the count would reach 60.
        ShopManager::BoughtItemsCoins().Clear();
        rounds->ShopVariables.price = c.price;
        SalesManager::SetSale(rounds->ID, c.sale);
        EXPECT_EQ(ShopManager::SalePrice(*rounds), c.shown);

        PlayerInfoManager::SetMoney(c.shown - 1);
        // Selecting again makes the screen take up the new price and balance.
        store->SelectItem(Button(1));
        EXPECT_EQ(Text(store->Links.Price), std::to_string(c.shown));
        EXPECT_FALSE(Shown(store->Links.BuyButton));
        EXPECT_TRUE(Shown(store->Links.OpenExchangePanelButton));
        engine::LogCapture log;
        // Without an argument, Buy takes the selected item.
        store->Buy();
        EXPECT_TRUE(log.Contains("the balance does not cover \"Rounds\"; nothing is charged"));
        EXPECT_EQ(PlayerInfoManager::Money(), c.shown - 1);
        EXPECT_FALSE(ShopManager::BoughtAlredy(*rounds));

        PlayerInfoManager::SetMoney(c.shown);
        // The balance was set behind the screen's back, so the buttons are refreshed before they
        // are checked.
        ShopManager::UpdateInfo();
        EXPECT_TRUE(Shown(store->Links.BuyButton));
        // The total runs on through all the cases, so only its change is compared.
        const int32_t spent = PlayerInfoManager::TotalSpentMoney();
        store->Buy();
        EXPECT_EQ(PlayerInfoManager::Money(), 0);
        EXPECT_EQ(ShopManager::GetBIValue(rounds->ID, false), 30);
        EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), spent - c.shown) << "the lifetime total falls by the price";
    }
}

TEST_F(StoreTest, TheExchangeOffersWholeGemsForTheShortfall) {
    struct Case {
        int32_t money;
        int32_t price;
        int32_t shortfall, gems;
    };
    // One gem buys 100 money, and the shortfall is rounded up to whole gems: 250 takes 3 gems and
    // brings 300, so 750 becomes 1050; a shortfall of 1 still takes a whole gem; 101 takes 2.
    const Case cases[] = {{750, 1000, 250, 3}, {999, 1000, 1, 1}, {899, 1000, 101, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortfall);
        PlayerInfoManager::SetMoney(c.money);
        PlayerInfoManager::SetGems(10);
        rounds->ShopVariables.price = c.price;
        // The shortfall is that of the selected item, so selection has to come before the panel is
        // opened.
        store->SelectItem(Button(1));
        store->OpenExchangePanel();
        EXPECT_TRUE(Shown(store->Links.ExchangePanel));
        EXPECT_EQ(Text(store->NeedMoneyText), "To buy this product you need " + std::to_string(c.shortfall) + " money more");
        EXPECT_EQ(Text(store->GemText), std::to_string(c.gems));
        EXPECT_EQ(Text(store->MoneyText), std::to_string(100 * c.gems));
        store->Exchange();
        EXPECT_EQ(PlayerInfoManager::Gems(), 10 - c.gems);
        // The player gets the full worth of the gems, not just the shortfall; the surplus stays in
        // the balance.
        EXPECT_EQ(PlayerInfoManager::Money(), c.money + 100 * c.gems);
        EXPECT_TRUE(Shown(store->Links.BuyButton)) << "now the item can be paid";
        // Closed again so that the next case sees the panel open by its own call.
        store->CloseExchangePanel();
    }

    // Too few gems: the gems panel instead.
    PlayerInfoManager::SetMoney(0);
    // The rounds are still selected at the last case's price of 1000, so with no money the
    // exchange would take 10 gems and the player has 2.
    PlayerInfoManager::SetGems(2);
    store->OpenExchangePanel();
    EXPECT_FALSE(Shown(store->Links.ExchangePanel));
    EXPECT_TRUE(Shown(store->BuyGemsPanel));
    EXPECT_TRUE(Shown(store->Links.DialogPanelPlaceholder));
    store->CloseGemsPanel();
    EXPECT_FALSE(Shown(store->BuyGemsPanel));
}

// What may be bought again: the store refuses (and charges nothing for) what it may not sell.
TEST_F(StoreTest, AvailabilityByAmountAndLevel) {
    // Far more than the purchases cost, so a refusal can only come from the amount or a level.
    PlayerInfoManager::SetMoney(100000);
    PlayerInfoManager::SetGems(1000);
    struct Case {
        const char* what;
        int32_t maxAmount, perStack;
        std::vector<bool> availableBefore;  // before each of the gives
        int32_t heldAfter;
    };
    // Each row is tried three times. In the first, nothing is held and 5 are bought; the next
    // stack would bring the count to 10, the limit itself, and is refused, so 5 remain. In the
    // second, the one allowed piece is held after the first try. In the third, a limit of 0 means
    // none, and three stacks of 2 make 6.
    const Case cases[] = {
        {"ten in stacks of five", 10, 5, {true, false, false}, 5},
        {"a single item", 1, 1, {true, false, false}, 1},
        {"no limit", 0, 2, {true, true, true}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count held decides the outcome, so it must not pass from one row to the next.
        ShopManager::BoughtItemsCoins().Clear();
        rounds->ShopVariables.MaxAmount = c.maxAmount;
        rounds->ShopVariables.PerStackAmount = c.perStack;
        for (bool available : c.availableBefore) {
            EXPECT_EQ(ShopManager::ItemAvailableForBuy(*rounds), available);
            const int32_t money = PlayerInfoManager::Money();
            engine::LogCapture log;
            // Given an item, Buy works on that one, whatever is selected on the screen.
            store->Buy(rounds);
            EXPECT_EQ(log.Contains("\"Rounds\" cannot be bought now; nothing is charged"), !available);
            // A stack costs 35 whatever its size: the price is per purchase, not per piece.
            EXPECT_EQ(PlayerInfoManager::Money(), available ? money - 35 : money);
        }
        EXPECT_EQ(ShopManager::GetBIValue(rounds->ID, false), c.heldAfter);
    }

    // A new item needs the level and the VIP level; one held is judged by its amount alone.
    ShopManager::BoughtItemsGems().Clear();
    // The two requirements are raised one after the other, so each refusal has a single cause:
    // first the level alone, then, with level 3 reached, the VIP level alone.
    rockets->ShopVariables.playerLvl = 3;
    EXPECT_FALSE(ShopManager::ItemAvailableForBuy(*rockets));
    PlayerInfoManager::SetLevel(3);
    rockets->ShopVariables.VipLvl = 1;
    EXPECT_FALSE(ShopManager::ItemAvailableForBuy(*rockets));
    PlayerInfoManager::SetVipLevel(1);
    EXPECT_TRUE(ShopManager::ItemAvailableForBuy(*rockets));
    const int32_t gems = PlayerInfoManager::Gems();
    store->Buy(rockets);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems - 40);
    // An item priced in gems is recorded in the gem purchases.
    EXPECT_TRUE(ShopManager::BoughtItemsGems().Contains(rockets->ID));
}

// A free item without a limit is credited the first time it is selected, not at every look.
TEST_F(StoreTest, AFreeItemWithoutALimitIsCreditedOnce) {
    rounds->ShopVariables.price = 0;
    // Selecting is enough to credit a free item. Crediting at every look would leave 90 after
    // three.
    for (int i = 0; i < 3; ++i) store->SelectItem(Button(1));
    EXPECT_EQ(ShopManager::GetBIValue(rounds->ID, false), 30);

    rockets->ShopVariables.price = 0;
    // The rockets keep the default amounts, so this covers the item that has a limit.
    store->SelectItem(Button(2));
    EXPECT_TRUE(ShopManager::BoughtItemsGems().Contains(rockets->ID)) << "a free single item is credited too";
}

// Both currencies' purchases are stored under their keys with aligned arrays and read back by
// the next run's store; a clear forgets them in memory too.
TEST_F(StoreTest, PurchasesAreThereAfterARestart) {
    PlayerInfoManager::SetMoney(100);
    PlayerInfoManager::SetGems(100);
    store->Buy(rounds);
    store->Buy(rockets);
    // This bonus is not set to equip at once as the exchange is: buying it is only recorded, and
    // the money expected below is 100 - 35 with no payout.
    store->Buy(moneyBonus);
    Restart();
    // Keys and values are parallel arrays: the value at an index is the count for the key at that
    // index. The rounds are 1 with 30; the rockets and the bonus are 2 and 3 with 1 each.
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsKeys"), (std::vector<int32_t>{1}));
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsValues"), (std::vector<int32_t>{30}));
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("GemsBoughtItemsKeys"), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("GemsBoughtItemsValues"), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0), 100 - 35);
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("GemsPlayerInfo", 0), 100 - 40 - 5);

    // The next run's store reads them.
    ShopManager::BoughtItemsCoins().Clear();
    // Memory is emptied so that whatever the new store finds must come from the saved profile.
    ShopManager::BoughtItemsGems().Clear();
    info = &MakeInfoManager();
    Build();
    EXPECT_EQ(ShopManager::GetBIValue(1, false), 30);
    EXPECT_EQ(ShopManager::GetBIValue(3, true), 1);
    // Build has pointed rockets at the new store's item; the record is matched by ID, not by
    // object.
    EXPECT_TRUE(ShopManager::BoughtAlredy(*rockets));

    // With true, only the coin purchases go; the rockets, bought with gems, stay recorded.
    ShopManager::ClearBI(true);
    EXPECT_FALSE(ShopManager::BoughtItemsCoins().Contains(1)) << "cleared in memory too";
    EXPECT_TRUE(ShopManager::BoughtItemsGems().Contains(2));
}

// Steps that hear purchases and achievements that hear store visits.
struct PurchaseStep : BaseTask {
    // Borrowed from the test, and used without a null check: set it before any purchase can be
    // announced.
    std::vector<GameItem*>* bought = nullptr;
    void BuyItemEvent(GameItem* item) override { bought->push_back(item); }
};
struct StoreVisits : Achievement {
    // Also borrowed, and must be set before the store event can reach this achievement.
    int* heard = nullptr;
    void GetShopEvent() override { ++*heard; }
};

// A purchase is told to the bus: the achievements hear the store event and the running
// missions' steps the item bought; a refused purchase tells nobody.
TEST_F(StoreTest, APurchaseIsToldToTheMissionsAndTheAchievements) {
    auto* events = world->CreateObject("Events").AddComponent<GameEventManager>();
    std::vector<GameItem*> bought;
    int visits = 0;
    std::vector<std::unique_ptr<BaseTask>> steps;
    steps.push_back(std::make_unique<PurchaseStep>());
    // The step is reached through the vector of base pointers, so the cast has to come before the
    // vector is moved into the mission.
    static_cast<PurchaseStep*>(steps.back().get())->bought = &bought;
    Qwest mission(std::move(steps));
    // The manager keeps a plain pointer to this local mission, which is why the list is cleared at
    // the end of the test: the manager lives in the world and outlasts the mission.
    events->ActiveQwests = {&mission};
    auto* achievement = world->CreateObject("Visits").AddComponent<StoreVisits>();
    achievement->heard = &visits;
    events->activeAchievements.emplace_back(achievement);

    // One short of the price of 35, so the purchase is refused.
    PlayerInfoManager::SetMoney(34);
    store->Buy(rounds);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(visits, 0);
    PlayerInfoManager::SetMoney(35);
    store->Buy(rounds);
    // The step receives the very item object bought, once.
    EXPECT_EQ(bought, std::vector<GameItem*>{rounds});
    EXPECT_EQ(visits, 1);
    // Before the mission goes out of scope; the world is torn down only later.
    events->ActiveQwests.clear();
}

// The dummy shows a skin tapped again in the outfit without it, and with it at the next tap;
// any other item is shown applied however often it is tapped.
TEST_F(StoreTest, TappingTheSelectedSkinAgainAlternatesThePreview) {
    // Clothes are the skin case. They are added after Build, so the fixture's two categories are
    // unchanged for the other tests.
    auto& shirt = Item<GameItemClothes>("Shirt", 9, ItemsTypes::Clothes, 10);
    ShopItem* button = store->GetFirstItemInCategory(&Category("Clothes", ItemsTypes::Clothes, {&shirt}));
    ASSERT_NE(button, nullptr);
    std::vector<bool> shown;
    for (int tap = 0; tap < 3; ++tap) {
        store->SelectItem(button);
        // The flag is true when the item is shown applied; each repeated tap on the skin flips it.
        shown.push_back(store->selected);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    // Ammunition is no skin: the first tap selects it and the second leaves the flag true.
    store->SelectItem(Button(1));
    store->SelectItem(Button(1));
    EXPECT_TRUE(store->selected);
}

// A mission's guided purchase: the store shows only the target's category and the bonus and
// money categories, the moving highlight points at the target's tab and then at its button,
// and the buy button's mark takes over once it is selected.
TEST_F(StoreTest, HighlightsGuideToTheTargetCategoryThenItsItemThenTheBuyButton) {
    engine::SceneObject& marks = world->CreateObject("Highlights");
    // The marks are made by hand and linked before any frame runs, so the guide's first update
    // finds all of them.
    UIHighlightsManager& guide = *marks.AddComponent<UIHighlightsManager>();
    guide.m_ShopButtons = {engine::Ref<engine::SceneObject>(&Child(marks, "StoreButtonMark"))};
    guide.m_ExitShopButton.Reset(&Child(marks, "ExitMark"));
    guide.m_BuyShopButton.Reset(&Child(marks, "BuyMark"));
    guide.m_DinamicHighLights.Reset(&Child(marks, "Moving"));
    ASSERT_EQ(UIHighlightsManager::Instance(), &guide);
    std::vector<ShopCategory*> tabs = store->GetShopCategores();
    ASSERT_EQ(tabs.size(), 2u);
    ShopCategory& ammo = *tabs[0];
    ShopCategory& bonuses = *tabs[1];
    // These read the guide's state afresh at each call. The marks follow the store once per frame,
    // so a check of them comes after Frames(1).
    const auto moving = [&] { return guide.m_DinamicHighLights->ActiveSelf(); };
    const auto buyMark = [&] { return guide.m_BuyShopButton->ActiveSelf(); };
    const auto at = [&](const engine::Component& c) {
        return glm::length(guide.m_DinamicHighLights->GetTransform().Position() - c.GetTransform().Position()) < 1e-4f;
    };

    // The target set while the store is closed: the marks stay off until it opens.
    store->Links.Categories->SetActive(false);
    // The rockets are not their tab's first item, so opening the store leaves a step for the
    // highlight to point out.
    guide.SetTargetItem(rockets);
    EXPECT_EQ(guide.m_TargetShopItem.Get(), Button(2));
    EXPECT_EQ(guide.m_TargetShopCategory.Get(), &ammo);
    EXPECT_TRUE(ammo.Owner().ActiveSelf());
    EXPECT_TRUE(bonuses.Owner().ActiveSelf()) << "the bonus category stays";
    EXPECT_FALSE(ammo.Container->ActiveSelf());
    // The mark on the store button is switched by this call and needs no frame, unlike the moving
    // one.
    guide.ActivateShopButtonsHighlights(true);
    EXPECT_TRUE(guide.m_ShopButtons[0]->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(moving());
    EXPECT_FALSE(buyMark());

    store->Links.Categories->SetActive(true);
    // Opening selects the rounds, the first item of the first tab: the right category, the wrong
    // item.
    store->Enable();
    Frames(1);
    EXPECT_TRUE(moving()) << "the rounds are selected: the highlight points at the rockets";
    EXPECT_TRUE(at(*Button(2)));
    EXPECT_FALSE(buyMark());
    // With the target selected, the two marks trade places: the moving one goes off and the buy
    // button's comes on.
    store->SelectItem(Button(2));
    Frames(1);
    EXPECT_FALSE(moving());
    EXPECT_TRUE(buyMark());

    // A target in another category: that one's tab first; a category that does not lead there hides.
    guide.SetTargetItem(moneyBonus);
    EXPECT_FALSE(ammo.Owner().ActiveSelf());
    EXPECT_TRUE(bonuses.Owner().ActiveSelf());
    // The tab is hidden, but its category can still be made current by a call, which gives the
    // case of standing in the wrong category.
    store->ChangeCategory(&ammo);
    Frames(1);
    EXPECT_TRUE(moving());
    EXPECT_TRUE(at(bonuses));
    // The change selects the category's first item, the money bonus, so the buy mark comes on
    // without another tap.
    store->ChangeCategory(&bonuses);
    Frames(1);
    EXPECT_TRUE(buyMark()) << "its first item is the target";

    // A null target ends the guidance: the tabs hidden for it return and the marks go off at the
    // next frame.
    guide.SetTargetItem(nullptr);
    EXPECT_TRUE(ammo.Owner().ActiveSelf()) << "every category comes back";
    EXPECT_EQ(guide.m_TargetShopItem.Get(), nullptr);
    Frames(1);
    EXPECT_FALSE(moving());
    EXPECT_FALSE(buyMark());
    // Lifts the store's pause before the test ends.
    store->Disable();

    // Destroyed at once, not at the end of a frame, so the check that the instance is gone can
    // follow directly. The references guide and marks are dead from here on.
    world->DestroyImmediate(&marks);
    EXPECT_FALSE(UIHighlightsManager::InstanceExist());
}

}  // namespace
