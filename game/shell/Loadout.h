#pragma once
// What the player has equipped, saved whole under "Loadout": the item in each weapon slot
// ("WeaponSlot" + the slot number), the clothes and accessories in each body slot, and the
// abilities of the three active and five passive ability slots. 0 stands for an empty slot.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/runtime/SaveCodec.h"

namespace game {

struct Loadout {
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";

    std::map<std::string, int32_t> Weapons;
    std::map<std::string, int32_t> Skin;
    std::array<int32_t, 3> ActiveSuperpowers{};
    std::array<int32_t, 5> PasiveSuperpowers{};

    // A new record: no weapons, the 23 body slots empty, no abilities.
    Loadout();

    // "WeaponSlot" + the slot number.
    static std::string KeyFromWeaponSlot(int32_t slotIndex);
    // The slot number of a weapon key; -1 for a key that is not one.
    static int32_t WeaponSlotFromKey(std::string_view key);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Weapons", &Loadout::Weapons);
        v.Field("Skin", &Loadout::Skin);
        v.Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers);
        v.Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
    }
};
GAME_SAVE_NAMED(Loadout);

}  // namespace game
