#pragma once
// The scene component that owns the player's one live loadout record (CurrentLoadout) and
// loads, saves and clears it under "Loadout".

#include <string_view>

#include "engine/core/Component.h"
#include "game/shell/Loadout.h"

namespace game {

class PlayerStoreProfile : public engine::Component {
public:
    static constexpr const char* LoadoutKey = "Loadout";

    // The equipped loadout, for the life of the process.
    static inline Loadout CurrentLoadout;

    // Stores CurrentLoadout under "Loadout".
    static void SaveLoadout();
    // Reads the stored loadout into CurrentLoadout (body slots it lacks are added empty, logged);
    // when none can be read, a new record (logged), which is not saved until the next change.
    static void LoadLoadout();
    // Deletes the stored loadout (no flush) and empties the loadout in memory, so nothing of the
    // old game is saved back by the next change.
    static void ClearLoadout();
    // Whether an older version of the game stored the weapon as held: the stored bool under its
    // name. An absent or unreadable one reads as false and nothing is written.
    static bool GetOldWeapon(std::string_view weaponName);
};

}  // namespace game
