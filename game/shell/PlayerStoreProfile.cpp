#include "game/shell/PlayerStoreProfile.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::PlayerStoreProfile, "PlayerStoreProfile");

namespace game {

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue<Loadout>(CurrentLoadout, LoadoutKey); }

namespace {

// A stored ability array of another length is read up to the slots there are.
void FitSlots(std::vector<int32_t>& ids, size_t slots, const char* name) {
    if (ids.size() == slots) return;
    engine::Log::Warning(std::string("PlayerStoreProfile: the stored ") + name + " hold " + std::to_string(ids.size()) +
                         " entries instead of " + std::to_string(slots) + "; the first " + std::to_string(slots) +
                         " slots are read");
    ids.resize(slots, 0);
}

// A stored record without some body slots (written by hand or damaged) has them added empty,
// so every reader finds the 23 keys.
void FillSkinSlots(Loadout& loadout) {
    size_t missing = 0;
    for (const auto& [slot, key] : Loadout::KeyFromSkinSlot)
        if (loadout.Skin.try_emplace(key, 0).second) ++missing;
    if (missing > 0)
        engine::Log::Warning("PlayerStoreProfile: the stored loadout lacks " + std::to_string(missing) +
                             " body slots; they start empty");
}

}  // namespace

void PlayerStoreProfile::LoadLoadout() {
    // Nothing stored (a first start, or after the new-game reset) is no load error.
    if (!BaseProfile::HasKey(LoadoutKey)) {
        engine::Log::Warning("Cant find saved loadout. Creating new one.");
        CurrentLoadout = Loadout();
        return;
    }
    if (std::optional<Loadout> stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey)) {
        CurrentLoadout = std::move(*stored);
        FitSlots(CurrentLoadout.ActiveSuperpowers, Loadout::ActiveSlots, "ActiveSuperpowers");
        FitSlots(CurrentLoadout.PasiveSuperpowers, Loadout::PasiveSlots, "PasiveSuperpowers");
        FillSkinSlots(CurrentLoadout);
        return;
    }
    engine::Log::Warning("Cant find saved loadout. Creating new one.");
    CurrentLoadout = Loadout();
}

void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(LoadoutKey);
    CurrentLoadout = Loadout();
}

bool PlayerStoreProfile::GetOldWeapon(std::string_view weaponName) {
    if (!BaseProfile::HasKey(weaponName)) return false;
    return BaseProfile::ResolveValueWitoutDefault<bool>(weaponName).value_or(false);
}

}  // namespace game
