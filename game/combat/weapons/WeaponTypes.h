#pragma once
// The kind of a weapon in the store; it decides which loadout slot takes it.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class WeaponTypes : int32_t {
    None = -1,
    Melee = 0,
    Pistol = 1,
    Rifle = 2,
    Heavy = 3,
    Shotgun = 4,
    SMG = 5,
};

inline constexpr engine::EnumEntry<WeaponTypes> kWeaponTypesNames[] = {
    {WeaponTypes::None, "None"},
    {WeaponTypes::Melee, "Melee"},
    {WeaponTypes::Pistol, "Pistol"},
    {WeaponTypes::Rifle, "Rifle"},
    {WeaponTypes::Heavy, "Heavy"},
    {WeaponTypes::Shotgun, "Shotgun"},
    {WeaponTypes::SMG, "SMG"},
};
constexpr std::span<const engine::EnumEntry<WeaponTypes>> EnumMembers(WeaponTypes) { return kWeaponTypesNames; }

}  // namespace game
