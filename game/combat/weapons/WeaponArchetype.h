#pragma once
// What kind of attack a weapon makes: shots, thrown grenades or blows.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class WeaponArchetype : int32_t {
    Ranged = 0,
    Grenade = 1,
    Melee = 2,
};

inline constexpr engine::EnumEntry<WeaponArchetype> kWeaponArchetypeNames[] = {
    {WeaponArchetype::Ranged, "Ranged"},
    {WeaponArchetype::Grenade, "Grenade"},
    {WeaponArchetype::Melee, "Melee"},
};
constexpr std::span<const engine::EnumEntry<WeaponArchetype>> EnumMembers(WeaponArchetype) { return kWeaponArchetypeNames; }

}  // namespace game
