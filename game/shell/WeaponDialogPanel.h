#pragma once
// The store's weapon-slot dialog: one button per slot of the hero's weapon set, pressable
// where the new weapon fits (a slot of its kind, or a universal one), showing the weapon it
// holds; a press equips the new one there. A locked slot shows the lock and is offered for
// sale instead: the yes/no panel asks "Buy slot?" with the price that will be charged and its
// currency (the yes button off when it cannot be paid); yes buys it, refreshes the dialog and
// runs the follow-up action. The request is also raised for whoever listens (the weapon
// wheel's tests).

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/shell/store/ShopDialogPanel.h"

namespace game {

class GameItem;

class WeaponDialogPanel : public ShopDialogPanel {
public:
    using AfterPurchase = std::function<void()>;

    // Raised with the slot's unlocking item and the follow-up action.
    static inline engine::Event<GameItem*, const AfterPurchase&> BuyWeaponSlotRequested;

    static constexpr const char* BuySlotHeader = "Buy slot?";

    static void BuyWeaponSlot(GameItem* weaponSlot, const AfterPurchase& additionalAction);
    // "Do you realy want to buy <name> for <price charged> gems?" (or money).
    static std::string BuySlotQuestion(const GameItem& weaponSlot);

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
