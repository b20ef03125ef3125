#pragma once
// The kind of a loadout slot: None is the fists slot, Universal takes any weapon.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class WeaponSlotTypes : int32_t {
    None = -1,
    Melee = 0,
    Additional = 1,
    Main = 2,
    Heavy = 3,
    Universal = 4,
};

inline constexpr engine::EnumEntry<WeaponSlotTypes> kWeaponSlotTypesNames[] = {
    {WeaponSlotTypes::None, "None"},
    {WeaponSlotTypes::Melee, "Melee"},
    {WeaponSlotTypes::Additional, "Additional"},
    {WeaponSlotTypes::Main, "Main"},
    {WeaponSlotTypes::Heavy, "Heavy"},
    {WeaponSlotTypes::Universal, "Universal"},
};
constexpr std::span<const engine::EnumEntry<WeaponSlotTypes>> EnumMembers(WeaponSlotTypes) { return kWeaponSlotTypesNames; }

}  // namespace game
