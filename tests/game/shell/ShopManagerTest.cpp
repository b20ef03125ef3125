#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/runtime/BaseProfile.h"
#include "game/runtime/SaveStoreFixture.h"
#include "game/shell/ShopManager.h"

namespace game {
namespace {

using ShopManagerTest = testing::SaveStoreTest;

TEST_F(ShopManagerTest, ClearingBoughtItemsDropsTheKeysAndKeepsTheValues) {
    for (bool coinsOnly : {true, false}) {
        for (const char* key : {"BoughtItemsKeys", "BoughtItemsValues", "GemsBoughtItemsKeys", "GemsBoughtItemsValues"})
            BaseProfile::StoreArray(std::vector<int32_t>{11, 12}, key);
        ShopManager::ClearBI(coinsOnly);
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsKeys"), std::nullopt) << coinsOnly;
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("GemsBoughtItemsKeys").has_value(), coinsOnly) << coinsOnly;
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("BoughtItemsValues"), (std::vector<int32_t>{11, 12}));
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("GemsBoughtItemsValues"), (std::vector<int32_t>{11, 12}));
    }
}

// The two currencies are read apart: a damaged money record leaves the gem purchases readable,
// and no save writes over a table that did not read whole, so the stored record stays for
// repair.
TEST_F(ShopManagerTest, ADamagedTableIsReadApartFromTheOtherAndNeverWrittenOver) {
    struct Case {
        const char* what;
        const char *damagedKeys, *damagedValues, *goodKeys, *goodValues;
        bool inGems;  // the damaged table is the gem one
    };
    const Case cases[] = {
        {"money damaged", "BoughtItemsKeys", "BoughtItemsValues", "GemsBoughtItemsKeys", "GemsBoughtItemsValues", false},
        {"gems damaged", "GemsBoughtItemsKeys", "GemsBoughtItemsValues", "BoughtItemsKeys", "BoughtItemsValues", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Preferences().DeleteAll();
        BaseProfile::StoreArray(std::vector<int32_t>{1, 2, 3}, c.damagedKeys);
        BaseProfile::StoreArray(std::vector<int32_t>{5}, c.damagedValues);  // shorter than its keys
        BaseProfile::StoreArray(std::vector<int32_t>{7, 8}, c.goodKeys);
        BaseProfile::StoreArray(std::vector<int32_t>{3, 4}, c.goodValues);
        ShopManager::LoadBI();
        EXPECT_EQ(ShopManager::GetBIValue(7, !c.inGems), 3);
        EXPECT_EQ(ShopManager::GetBIValue(8, !c.inGems), 4);
        EXPECT_EQ(ShopManager::GetBIValue(1, c.inGems), 5) << "the pairs before the damage are kept";

        ShopManager::DeleteFromBI(8, !c.inGems);  // a save of both tables
        Reopen();
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(c.damagedKeys), (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(c.damagedValues), (std::vector<int32_t>{5}));
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(c.goodKeys), (std::vector<int32_t>{7}));
        EXPECT_EQ(BaseProfile::ResolveArray<int32_t>(c.goodValues), (std::vector<int32_t>{3}));
    }
}

}  // namespace
}  // namespace game
