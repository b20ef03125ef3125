#pragma once
// The player's equipped loadout, one stored value under "Loadout". For now only its deletion,
// which the new-game reset uses.

#include "engine/core/Component.h"

namespace game {

class PlayerStoreProfile : public engine::Component {
public:
    // Deletes the stored loadout (no flush); the loadout in memory is not touched.
    static void ClearLoadout();
};

}  // namespace game
