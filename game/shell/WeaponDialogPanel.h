#pragma once
// The store's question whether to buy a loadout slot. The store's dialogs are not in the game
// yet: a request is kept and handed to whoever serves it (the dialog, a test), which calls the
// follow-up action once the slot was bought.

#include <functional>

#include "engine/core/Event.h"

namespace game {

class GameItem;

class WeaponDialogPanel {
public:
    using AfterPurchase = std::function<void()>;

    // Raised with the slot's unlocking item and the follow-up action.
    static inline engine::Event<GameItem*, const AfterPurchase&> BuyWeaponSlotRequested;

    static void BuyWeaponSlot(GameItem* weaponSlot, const AfterPurchase& additionalAction) {
        BuyWeaponSlotRequested(weaponSlot, additionalAction);
    }
};

}  // namespace game
