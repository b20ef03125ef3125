#include "game/shell/WeaponDialogPanel.h"

#include "engine/core/ComponentType.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::WeaponDialogPanel, "WeaponDialogPanel");

namespace game {

namespace {

WeaponSlot* HeroSlot(int32_t index) {
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* weapons = players ? players->DefaultWeaponController() : nullptr;
    return weapons ? weapons->WeaponSet.Slot(index) : nullptr;
}

}  // namespace

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper& helper, GameItem* item) {
    auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
    const WeaponSlot* slot = HeroSlot(helper.SlotIndex);
    const Weapon* weapon = weaponItem ? weaponItem->Weapon.Get() : nullptr;
    if (!slot || !weapon) return false;
    const GameItem* unlock = slot->BuyToUnlock.Get();
    helper.BuyFirst = unlock && !ShopManager::BoughtAlredy(*unlock);
    return slot->WeaponSlotType == WeaponController::GetTargetSlot(*weapon) ||
           slot->WeaponSlotType == WeaponSlotTypes::Universal;
}

engine::SpritePtr WeaponDialogPanel::GetImage(DialogSlotHelper& helper) {
    if (!helper.BuyFirst) return nullptr;
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->ShopIcons.LockedSlotSprite : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper& helper) {
    const engine::Ref<WeaponDialogPanel> self(this);
    if (StuffManager* stuff = StuffManager::Instance())
        stuff->EquipWeapon(dynamic_cast<GameItemWeapon*>(currItem.Get()), helper.SlotIndex, false);
    if (self.Get()) Deinit();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper& helper) {
    const WeaponSlot* slot = HeroSlot(helper.SlotIndex);
    if (slot) BuyWeaponSlot(slot->BuyToUnlock.Get(), nullptr);
}

}  // namespace game
