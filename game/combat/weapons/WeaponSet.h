#pragma once
// The hero's loadout: a fixed set of typed slots, each holding a weapon template and the pooled
// copy of it parked under the slot's placeholder. The fists slot has the type None; a
// Universal slot takes any weapon. A locked set refuses equipping, emptying and choosing.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSlotTypes.h"

namespace game {

class GameItem;

struct WeaponSlot {
    game::WeaponSlotTypes WeaponSlotType = game::WeaponSlotTypes::None;
    // The template in the slot; none = an empty slot.
    engine::Ref<Weapon> WeaponPrefab;
    // The pooled copy of the template under Placeholder.
    engine::Ref<Weapon> WeaponInstance;
    engine::Ref<engine::SceneObject> Placeholder;
    // The item that must be bought before the slot can be used; none = always available.
    engine::Ref<GameItem> BuyToUnlock;

    // No item to buy, or the store has it as bought.
    bool Available() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("WeaponSlotType", &WeaponSlot::WeaponSlotType);
        v.Field("WeaponPrefab", &WeaponSlot::WeaponPrefab);
        v.Field("WeaponInstance", &WeaponSlot::WeaponInstance);
        v.Field("Placeholder", &WeaponSlot::Placeholder);
        v.Field("BuyToUnlock", &WeaponSlot::BuyToUnlock);
    }
};

struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    bool Locked = false;

    // The first slot of that type, else null.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
    // Its index, else -1.
    int32_t FirstSlotOfType(WeaponSlotTypes type) const;
    // The slot's template; null for an index outside the set.
    Weapon* WeaponInSlot(int32_t index) const;
    bool SlotIsEmpty(int32_t index) const { return WeaponInSlot(index) == nullptr; }
    // The first empty slot of exactly that type, else null.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
    // The index of the first available empty slot of that type or Universal; -1 when none.
    int32_t GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
    // The slot at the index, or null outside the set.
    WeaponSlot* Slot(int32_t index);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Slots", &WeaponSet::Slots);
        v.Field("Locked", &WeaponSet::Locked);
    }
};

}  // namespace game
