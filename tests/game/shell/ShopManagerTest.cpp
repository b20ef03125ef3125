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

}  // namespace
}  // namespace game
