#pragma once
// What the player has equipped, saved whole under "Loadout": the item in each weapon slot
// ("WeaponSlot" + the slot number), the clothes and accessories in each body slot, and the
// abilities of the three active and five passive ability slots. 0 stands for an empty slot.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/equipping/SkinSlot.h"
#include "game/runtime/SaveCodec.h"

namespace game {

// Orders the body-slot keys as the record lists them ("HeadID", "FaceID", "BodyID", … ,
// "ExternalFootsID"), any other key after them by name, so the body slots are walked and stored
// in that order.
struct SkinKeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct Loadout {
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";

    static constexpr size_t ActiveSlots = 3;
    static constexpr size_t PasiveSlots = 5;

    std::map<std::string, int32_t> Weapons;
    std::map<std::string, int32_t, SkinKeyOrder> Skin;
    // Always ActiveSlots and PasiveSlots long once loaded (a stored array of another length is
    // cut or padded with empty slots).
    std::vector<int32_t> ActiveSuperpowers = std::vector<int32_t>(ActiveSlots, 0);
    std::vector<int32_t> PasiveSuperpowers = std::vector<int32_t>(PasiveSlots, 0);

    // A new record: no weapons, the 23 body slots empty, no abilities.
    Loadout();

    // Every identifier of the two maps: the body slots in the record's key order, then the weapons.
    std::vector<int32_t> AllValues() const;

    // "WeaponSlot" + the slot number.
    static std::string KeyFromWeaponSlot(int32_t slotIndex);
    // The slot number of a weapon key; -1 for a key that is not one.
    static int32_t WeaponSlotFromKey(std::string_view key);
    // Body slot to its key ("UpperLegsID" for Thighs, "LowerLegsID" for Shins, else the slot's
    // name + "ID"), and back.
    static const std::map<SkinSlot, std::string> KeyFromSkinSlot;
    static const std::map<std::string, SkinSlot, std::less<>> SkinSlotFromKey;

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
