#pragma once
// The store's weapon-slot dialog: one button per slot of the hero's weapon set, pressable
// where the new weapon fits (a slot of its kind, or a universal one); a press equips it there.
// A locked slot is offered for sale instead; the question whether to buy it is raised for
// whoever serves it (the yes/no panel, a test), which calls the follow-up action once the slot
// was bought.

#include <functional>

#include "engine/core/Event.h"
#include "game/shell/store/ShopDialogPanel.h"

namespace game {

class GameItem;

class WeaponDialogPanel : public ShopDialogPanel {
public:
    using AfterPurchase = std::function<void()>;

    // Raised with the slot's unlocking item and the follow-up action.
    static inline engine::Event<GameItem*, const AfterPurchase&> BuyWeaponSlotRequested;

    static void BuyWeaponSlot(GameItem* weaponSlot, const AfterPurchase& additionalAction) {
        BuyWeaponSlotRequested(weaponSlot, additionalAction);
    }

    void ProceedSlot(DialogSlotHelper& helper) override;
    void BuySlot(DialogSlotHelper& helper) override;
    bool CheckAvailable(DialogSlotHelper& helper, GameItem* item) override;
    engine::SpritePtr GetImage(DialogSlotHelper& helper) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopDialogPanel::DescribeFields(v);
    }
};

}  // namespace game
