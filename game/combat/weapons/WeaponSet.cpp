/*
 * Answers questions about a loadout by scanning its slots from the front, so the order of Slots
 * decides which of several matches wins. A slot counts as empty when it has no template, whatever
 * its pooled copy is. Pointers handed out point into the Slots vector and go stale if it is
 * resized.
 */
#include "game/combat/weapons/WeaponSet.h"

#include "game/progress/catalogue/GameItem.h"
#include "game/shell/ShopManager.h"

#include "game/combat/weapons/Weapon.h"

namespace game {

bool WeaponSlot::Available() const {
    const GameItem* item = BuyToUnlock.Get();
    return !item || ShopManager::BoughtAlredy(*item);
}

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes type) {
    const int32_t index = FirstSlotOfType(type);
    return index < 0 ? nullptr : &Slots[size_t(index)];
}

int32_t WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == type) return int32_t(i);
    return -1;
}

Weapon* WeaponSet::WeaponInSlot(int32_t index) const {
    if (index < 0 || size_t(index) >= Slots.size()) return nullptr;
    return Slots[size_t(index)].WeaponPrefab.Get();
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == type && !slot.WeaponPrefab) return &slot;
    return nullptr;
}

int32_t WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        // A Universal slot competes on position alone: when asked for Melee, an empty Universal
        // slot at index 1 wins over an empty Melee slot at index 3. Locked slots are passed over.
        const bool fits = slot.WeaponSlotType == type || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && slot.Available() && !slot.WeaponPrefab) return int32_t(i);
    }
    return -1;
}

WeaponSlot* WeaponSet::Slot(int32_t index) {
    if (index < 0 || size_t(index) >= Slots.size()) return nullptr;
    return &Slots[size_t(index)];
}

}  // namespace game
