#include "game/shell/PlayerStoreProfile.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::PlayerStoreProfile, "PlayerStoreProfile");

namespace game {

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue<Loadout>(CurrentLoadout, LoadoutKey); }

void PlayerStoreProfile::LoadLoadout() {
    if (std::optional<Loadout> stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey)) {
        CurrentLoadout = std::move(*stored);
        return;
    }
    engine::Log::Warning("Cant find saved loadout. Creating new one.");
    CurrentLoadout = Loadout();
}

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(LoadoutKey); }

}  // namespace game
