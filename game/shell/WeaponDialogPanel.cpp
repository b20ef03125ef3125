/*
 * Decides what each slot button of the weapon dialog shows and does. CheckAvailable tells whether
 * the new weapon fits the slot and records in the helper's BuyFirst whether the slot must be
 * bought; GetImage reads that flag, so it relies on CheckAvailable having run for the same helper.
 * A press then leads either to ProceedSlot, which equips the weapon, or to BuySlot, which asks
 * through the shared yes/no panel and buys in the yes callback.
 */
#include "game/shell/WeaponDialogPanel.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/shell/ShopManager.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/shell/store/DialogSlotHelpers.h"

ENGINE_REGISTER_COMPONENT(game::WeaponDialogPanel, "WeaponDialogPanel");

namespace game {

namespace {

// Null for a helper that is not a weapon slot button, as well as for a button without a slot;
// callers check for both at once.
WeaponSlot* SlotOf(DialogSlotHelper& helper) {
    const auto* button = dynamic_cast<const DialogWeaponSlotHelper*>(&helper);
    return button ? button->RelatedSlot() : nullptr;
}

}  // namespace

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper& helper, GameItem* item) {
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
    const WeaponSlot* slot = SlotOf(helper);
    const Weapon* weapon = weaponItem ? weaponItem->Weapon.Get() : nullptr;
    if (!slot || !weapon) return false;
    const GameItem* unlock = slot->BuyToUnlock.Get();
    // A slot with no unlocking item counts as open. The flag is independent of the result below: a
    // locked slot of the right kind still returns true.
    helper.BuyFirst = unlock && !ShopManager::BoughtAlredy(*unlock);
    return slot->WeaponSlotType == WeaponController::GetTargetSlot(*weapon) ||
           slot->WeaponSlotType == WeaponSlotTypes::Universal;
}

engine::SpritePtr WeaponDialogPanel::GetImage(DialogSlotHelper& helper) {
    const WeaponSlot* slot = SlotOf(helper);
    if (!slot) return nullptr;
    if (helper.BuyFirst) {
        const ShopManager* shop = ShopManager::Instance();
        return shop ? shop->ShopIcons.LockedSlotSprite : nullptr;
    }
    const Weapon* held = slot->WeaponPrefab.Get();
    return held ? held->image : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper& helper) {
    const engine::Ref<WeaponDialogPanel> self(this);
    if (StuffManager* stuff = StuffManager::Instance())
        stuff->EquipWeapon(dynamic_cast<GameItemWeapon*>(currItem.Get()), helper.SlotIndex, false);
    // Equipping may take this dialog away, so it is closed only if the reference still resolves.
    if (self.Get()) Deinit();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper& helper) {
    const WeaponSlot* slot = SlotOf(helper);
    if (slot) BuyWeaponSlot(slot->BuyToUnlock.Get(), nullptr);
}

std::string WeaponDialogPanel::BuySlotQuestion(const GameItem& weaponSlot) {
    return "Do you realy want to buy " + weaponSlot.ShopVariables.Name + " for " + std::to_string(ShopManager::SalePrice(weaponSlot)) +
           (weaponSlot.ShopVariables.gemPrice ? " gems?" : " money?");
}

void WeaponDialogPanel::BuyWeaponSlot(GameItem* weaponSlot, const AfterPurchase& additionalAction) {
    // Raised before the checks, so listeners also hear of requests that end without a question,
    // including one with a null item.
    BuyWeaponSlotRequested(weaponSlot, additionalAction);
    if (!weaponSlot) {
        engine::Log::Warning("WeaponDialogPanel: the slot has no item that unlocks it; nothing to buy");
        return;
    }
    UniversalYesNoPanel* question = UniversalYesNoPanel::Instance();
    if (!question) {
        engine::Log::Warning("WeaponDialogPanel: no yes/no panel to ask whether to buy the slot");
        return;
    }
    // When either check fails the question is still shown, with its yes button disabled.
    const bool payable = ShopManager::ItemAvailableForBuy(*weaponSlot) && ShopManager::EnoughMoneyToBuyItem(*weaponSlot);
    // The answer comes after this call has returned, so the callback holds a reference it can
    // recheck and its own copy of the follow-up action.
    const engine::Ref<GameItem> item(weaponSlot);
    question->DisplayOffer(
        BuySlotHeader, BuySlotQuestion(*weaponSlot),
        [item, additionalAction] {
            ShopManager* shop = ShopManager::Instance();
            GameItem* slotItem = item.Get();
            if (!shop || !slotItem) return;
            shop->Buy(slotItem);
            // The shop is looked up again because the purchase may have taken it away.
            if (ShopManager* still = ShopManager::Instance()) still->UpdateDialogPanel(nullptr);
            if (additionalAction) additionalAction();
        },
        nullptr, !payable);
}

}  // namespace game
