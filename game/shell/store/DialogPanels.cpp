/*
 * Supplies what differs between the store's slot dialogs: whether a slot can take the current
 * item, which picture it shows and what pressing it does. Each override receives the general
 * DialogSlotHelper and casts it to the kind it expects, and a failed cast means unavailable or no
 * picture. Equipped abilities and skins are read from the equipment managers whenever a picture is
 * asked for, so the panels keep no copy of them. The free gems panel also fills in its button's
 * texts while fetching the picture.
 */
#include "game/shell/store/DialogPanels.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItemAbility.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/services/HelpfulAds.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::InappsManager, "InappsManager");
ENGINE_REGISTER_COMPONENT(game::DialogSkinSlotHelper, "DialogSkinSlotHelper");
ENGINE_REGISTER_COMPONENT(game::DialogWeaponSlotHelper, "DialogWeaponSlotHelper");
ENGINE_REGISTER_COMPONENT(game::DialogSuperpowerSlotHelper, "DialogSuperpowerSlotHelper");
ENGINE_REGISTER_COMPONENT(game::DialogBuyGemsSlotHelper, "DialogBuyGemsSlotHelper");
ENGINE_REGISTER_COMPONENT(game::SuperPowerDialogPanel, "SuperPowerDialogPanel");
ENGINE_REGISTER_COMPONENT(game::SkinDialogPanel, "SkinDialogPanel");
ENGINE_REGISTER_COMPONENT(game::BuyGemsDialogPanel, "BuyGemsDialogPanel");

namespace game {

namespace {

// An empty slot has a null item and so gets a null picture, which spares the callers their own
// check.
engine::SpritePtr IconOf(const GameItem* item) { return item ? item->ShopVariables.ItemIcon : nullptr; }

}  // namespace

WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    PlayerManager* players = PlayerManager::Instance();
    // The slot is looked up through the current player on each call, so the result should not be
    // kept beyond that player's lifetime.
    WeaponController* weapons = players ? players->DefaultWeaponController() : nullptr;
    return weapons ? weapons->WeaponSet.Slot(SlotIndex) : nullptr;
}

// --- ability slots

bool SuperPowerDialogPanel::CheckAvailable(DialogSlotHelper& helper, GameItem* item) {
    const auto* slot = dynamic_cast<const DialogSuperpowerSlotHelper*>(&helper);
    const auto* ability = dynamic_cast<const GameItemAbility*>(item);
    // The kinds must match exactly: an active slot refuses a passive ability and a passive slot an
    // active one. An item that is not an ability fails the cast and is refused as well.
    return slot && ability && slot->Active == ability->IsActive;
}

engine::SpritePtr SuperPowerDialogPanel::GetImage(DialogSlotHelper& helper) {
    const auto* slot = dynamic_cast<const DialogSuperpowerSlotHelper*>(&helper);
    // A negative index is turned away before the conversion to an unsigned type. One past the end
    // of the chosen list gives no picture, so a dialog may have more slots than there are entries.
    if (!slot || slot->SlotIndex < 0) return nullptr;
    const size_t index = size_t(slot->SlotIndex);
    if (slot->Active)
        return index < PlayerAbilityManager::ActiveAbilities.size() ? IconOf(PlayerAbilityManager::ActiveAbilities[index].Get()) : nullptr;
    return index < PlayerAbilityManager::PasiveAbilities.size() ? IconOf(PlayerAbilityManager::PasiveAbilities[index].Get()) : nullptr;
}

void SuperPowerDialogPanel::ProceedSlot(DialogSlotHelper& helper) {
    const engine::Ref<SuperPowerDialogPanel> self(this);
    auto* ability = dynamic_cast<GameItemAbility*>(currItem.Get());
    // The kind of slot is not compared here; that is the job of CheckAvailable. If the item is no
    // ability or there is no StuffManager, nothing is equipped, yet the shop is refreshed and the
    // dialog still closes.
    if (StuffManager* stuff = StuffManager::Instance(); stuff && ability) stuff->EquipAbility(ability, helper.SlotIndex);
    ShopManager::UpdateInfo();
    // Equipping and refreshing may destroy the panel, so it is closed only if it still exists.
    if (self.Get()) Deinit();
}

// --- skin slots

engine::SpritePtr SkinDialogPanel::GetImage(DialogSlotHelper& helper) {
    const auto* slot = dynamic_cast<const DialogSkinSlotHelper*>(&helper);
    // The worn item is found by the body slot in SlotType, not by SlotIndex.
    return slot ? IconOf(StuffManager::ItemInSkinSlot(slot->SlotType)) : nullptr;
}

// --- the free gems

bool BuyGemsDialogPanel::CheckAvailable(DialogSlotHelper& helper, GameItem* item) {
    (void)item;
    const auto* offer = dynamic_cast<const DialogBuyGemsSlotHelper*>(&helper);
    // The item plays no part in the decision: an offer not marked ForFree is refused outright, and
    // a free one depends on the ads manager being ready.
    if (!offer || !offer->ForFree) return false;
    const HelpfullAdsManager* helps = HelpfullAdsManager::Instance();
    return helps && helps->IsReady;
}

engine::SpritePtr BuyGemsDialogPanel::GetImage(DialogSlotHelper& helper) {
    const auto* offer = dynamic_cast<const DialogBuyGemsSlotHelper*>(&helper);
    if (!offer) return nullptr;
    if (engine::Text* price = offer->PriceText.Get()) price->SetText("FREE!");
    const HelpfullAdsManager* helps = HelpfullAdsManager::Instance();
    const auto* gems = helps ? dynamic_cast<const MoneyAds*>(helps->GetAdsByType(HelpfullAdsType::FreeGems)) : nullptr;
    // An AddedMoney of 10 reads "X10". If no MoneyAds is found for the free gems, the text is
    // emptied so that no earlier amount stays visible.
    if (engine::Text* value = offer->ValueText.Get()) value->SetText(gems ? "X" + std::to_string(gems->AddedMoney) : std::string());
    // Inside this class the plain name InappsManager means the member reference, so the type has
    // to be written with its namespace.
    const game::InappsManager* inapps = InappsManager.Get();
    return inapps ? inapps->FreeGemsIcon : nullptr;
}

void BuyGemsDialogPanel::ProceedSlot(DialogSlotHelper& helper) {
    const engine::Ref<BuyGemsDialogPanel> self(this);
    // Both the panel and the button are held by Ref, because offering the video may lead to either
    // being destroyed before the call returns.
    const engine::Ref<DialogSlotHelper> button(&helper);
    if (HelpfullAdsManager* helps = HelpfullAdsManager::Instance())
        helps->OfferAssistance(HelpfullAdsType::FreeGems, [](bool) {});
    // Taken: the button waits for the next opening of the dialog.
    DialogSlotHelper* still = button.Get();
    // GetImage runs only after both checks, as it reads the panel's members and writes to the
    // button's texts.
    if (self.Get() && still) still->UpdateSlot(false, GetImage(*still), false);
}

}  // namespace game
