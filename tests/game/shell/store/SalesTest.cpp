// The day's sales: drawn on the first start of a day among the items the player does not own,
// the same all that day across restarts, new ones after local midnight, a short draw when few
// items are left, and the badges the item buttons wear.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SalesManager.h"
#include "tests/game/progress/ProgressTest.h"
#include "tests/game/shell/store/StoreDays.h"

using namespace game;

namespace {

class SalesTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        SalesManager::ClearSales();
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        engine::Random::SetSeed(7);
        days.At(2026, 3, 10, 9);
    }
    void TearDown() override {
        SalesManager::ClearSales();
        ShopManager::BoughtItemsCoins().Clear();
        ProgressTest::TearDown();
    }

    // A catalogue of `count` priced items (IDs 1..count) after a heading, a hidden item and a
    // free one, none of which may go on sale; then the sales manager, started.
    SalesManager& Start(int count = 12) {
        engine::SceneObject& root = world->CreateObject("Items");
        auto add = [&](int32_t id, int32_t price) -> GameItem& {
            engine::SceneObject& o = world->CreateObject("Item " + std::to_string(id));
            o.GetTransform().SetParent(&root.GetTransform(), false);
            GameItem& item = *o.AddComponent<GameItem>();
            item.ID = id;
            item.Type = ItemsTypes::Clothes;
            item.ShopVariables.Name = "Item " + std::to_string(id);
            item.ShopVariables.price = price;
            return item;
        };
        add(-5, 100);  // the first catalogue entry
        add(100, 0).ShopVariables.isDivision = true;
        add(101, 50).ShopVariables.HideInShop = true;
        add(102, 0);
        for (int32_t id = 1; id <= count; ++id) add(id, 10 * id);
        root.AddComponent<ItemsManager>()->Init();
        SalesManager& sales = *world->CreateObject("Sales").AddComponent<SalesManager>();
        sales.Init();
        return sales;
    }
    std::map<int32_t, int32_t> Sales() const { return SalesManager::CurrentSales(); }
    void Own(const std::map<int32_t, int32_t>& items) {
        for (const auto& [id, percent] : items) ShopManager::BoughtItemsCoins().Set(id, 1);
        ShopManager::SaveBI();
    }

    store_test::PinnedDays days;
};

TEST_F(SalesTest, TheFirstStartDrawsTwoSaleableItemsAndKeepsThemAllDay) {
    Start();
    const std::map<int32_t, int32_t> today = Sales();
    ASSERT_EQ(today.size(), 2u);
    for (const auto& [id, percent] : today) {
        EXPECT_GE(id, 1) << "never the first entry, a heading, a hidden or a free item";
        EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30) << percent;
        EXPECT_FLOAT_EQ(SalesManager::GetSale(id), float(percent));
    }
    EXPECT_EQ(BaseProfile::ResolveValue<int64_t>(SalesManager::SalesUpdateTimeKey, 0), TimeManager::Today());

    // Later that day, after a restart: the same items at the same percents.
    for (int hour : {13, 23}) {
        Restart();
        SalesManager::ClearSales();
        days.At(2026, 3, 10, hour, 59);
        Start();
        EXPECT_EQ(Sales(), today) << "at " << hour << ":59";
    }
}

TEST_F(SalesTest, AfterLocalMidnightNewItemsAreDrawnNeverOneAlreadyOwned) {
    Start();
    const std::map<int32_t, int32_t> first = Sales();
    Own(first);
    // Two minutes past local midnight: UTC is still on the previous day.
    days.At(2026, 3, 10, 23, 58);
    days.Later(std::chrono::minutes(4));
    Restart();
    SalesManager::ClearSales();
    Start();
    const std::map<int32_t, int32_t> second = Sales();
    ASSERT_EQ(second.size(), 2u);
    for (const auto& [id, percent] : second) EXPECT_FALSE(first.count(id)) << id << " is owned and drawn again";
    EXPECT_EQ(BaseProfile::ResolveValue<int64_t>(SalesManager::SalesUpdateTimeKey, 0), TimeManager::Today());
}

// Nearly everything owned: the draw ends with what there is rather than looking forever.
TEST_F(SalesTest, WithTooFewEligibleItemsTheDrawEndsWithWhatThereIs) {
    for (int32_t id = 1; id <= 4; ++id)
        if (id != 3) ShopManager::BoughtItemsCoins().Set(id, 1);
    ShopManager::SaveBI();
    engine::LogCapture log;
    Start(4);
    ASSERT_EQ(Sales().size(), 1u);
    EXPECT_EQ(Sales().begin()->first, 3);
    EXPECT_TRUE(log.Contains("only 1 of 2 items"));

    Restart();
    ShopManager::BoughtItemsCoins().Clear();
    SalesManager::ClearSales();
    days.At(2026, 3, 11, 9);
    for (int32_t id = 1; id <= 4; ++id) ShopManager::BoughtItemsCoins().Set(id, 1);
    ShopManager::SaveBI();
    Start(4);
    EXPECT_TRUE(Sales().empty());
}

TEST_F(SalesTest, BadgesFollowThePercentAndAMissingBadgeIsLogged) {
    SalesManager& sales = Start();
    const engine::SpritePtr badges[] = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(),
                                        std::make_shared<engine::Sprite>()};
    sales.SalesSprites.assign(std::begin(badges), std::end(badges));
    SalesManager::ClearSales();
    struct Case {
        float percent;
        int32_t shown;
        int badge;
    };
    for (Case c : {Case{10, 10, 0}, Case{20, 20, 1}, Case{30, 30, 2}, Case{15, 15, 0}, Case{0, 0, 0}}) {
        SalesManager::SetSale(7, c.percent);
        engine::SpritePtr sprite;
        EXPECT_EQ(SalesManager::GetSale(7, sprite), c.shown) << c.percent;
        EXPECT_EQ(sprite, badges[c.badge]) << c.percent;
    }
    sales.SalesSprites.resize(1);
    SalesManager::SetSale(7, 30);
    engine::LogCapture log;
    engine::SpritePtr sprite;
    EXPECT_EQ(SalesManager::GetSale(7, sprite), 30);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(log.Contains("no sale badge 2"));
}

}  // namespace
