#pragma once
// The hero's ability slots: 3 active and 5 passive, kept for the process and stored in the
// loadout as identifiers (0 for an empty slot). An ability takes an active slot when it is an
// active one, else a passive slot.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Object.h"
#include "game/progress/catalogue/GameItemAbility.h"

namespace game {

class PlayerAbilityManager {
public:
    static inline std::array<engine::Ref<GameItemAbility>, 3> ActiveAbilities;
    static inline std::array<engine::Ref<GameItemAbility>, 5> PasiveAbilities;

    // Each stored identifier that is not 0 puts its catalogue ability into the slot of the same
    // index; 0 leaves the slot as it was. An identifier that names no ability is skipped (logged).
    static void LoadAbilities();
    // Enable on every filled slot, the active ones first.
    static void EnableEbilities();
    // The ability takes the slot of its array: the old occupant is disabled, then the ability
    // enabled (so re-adding it re-enables it); the slots are saved. A slot outside the array
    // is refused (logged).
    static void AddAbility(GameItemAbility* ability, int32_t slotNumber);
    // Empties the ability's slot and disables it when it stands there; saved either way.
    static void RemoveAbility(GameItemAbility* ability);
    // An ability with its identifier stands in its array.
    static bool IsAbilityAdded(const GameItemAbility* ability);
    // Its slot by identifier in its array; -1 when absent.
    static int32_t GetSlotIndex(const GameItemAbility* ability);
    // Every slot's identifier into the loadout, then the loadout is saved.
    static void SaveAbilities();
    // False when another equipped ability also relates to the outfit item.
    static bool SkinCanBeRemoved(const GameItemSkin* skin, const GameItemAbility* ability);

private:
    static std::span<engine::Ref<GameItemAbility>> SlotsOf(const GameItemAbility& ability);
};

}  // namespace game
