#include "game/shell/ShopManager.h"

#include <cstdint>

#include "game/runtime/BaseProfile.h"

namespace game {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<int32_t>("BoughtItemsKeys");
    if (!coinsOnly) BaseProfile::ClearArray<int32_t>("GemsBoughtItemsKeys");
}

}  // namespace game
