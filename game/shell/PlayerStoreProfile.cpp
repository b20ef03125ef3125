#include "game/shell/PlayerStoreProfile.h"

#include "game/runtime/BaseProfile.h"

namespace game {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue("Loadout"); }

}  // namespace game
