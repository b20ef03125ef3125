#pragma once
// The store. It owns the record of every item the player was credited with, kept per
// currency as four stored integer arrays: "BoughtItemsKeys" and "BoughtItemsValues" (money),
// "GemsBoughtItemsKeys" and "GemsBoughtItemsValues" (gems), entry i of a values array
// belonging to entry i of its keys array. For now only the clearing that the new-game reset
// uses.

#include "engine/core/Component.h"

namespace game {

class ShopManager : public engine::Component {
public:
    // Clears the stored money keys array and, unless `coinsOnly`, the gem keys array. The
    // values arrays stay in the store: without their keys they are never paired again. The
    // tables in memory are not touched.
    static void ClearBI(bool coinsOnly);
};

}  // namespace game
