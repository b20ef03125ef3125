/*
 * Gives each side a fixed number and a name, so that standings can be stored as numbers and
 * checked when read back.
 */
#pragma once
// The sides of the relation table: the hero and the city's groups.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// FactionsManager stores these numbers in the profile, so renumbering would hand saved standings
// to other factions.
enum class Faction : int32_t {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    Boss = 10,
};

// Loading skips numbers without a name, so a new faction needs an entry here.
inline constexpr engine::EnumEntry<Faction> kFactionNames[] = {
    {Faction::NoneFaction, "NoneFaction"},
    {Faction::Player, "Player"},
    {Faction::Civilian, "Civilian"},
    {Faction::Gang, "Gang"},
    {Faction::Police, "Police"},
    {Faction::Military, "Military"},
    {Faction::Rednecks, "Rednecks"},
    {Faction::Mafia, "Mafia"},
    {Faction::Yakuza, "Yakuza"},
    {Faction::Transformer, "Transformer"},
    {Faction::Boss, "Boss"},
};
constexpr std::span<const engine::EnumEntry<Faction>> EnumMembers(Faction) { return kFactionNames; }

}  // namespace game
