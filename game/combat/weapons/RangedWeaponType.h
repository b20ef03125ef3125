/*
 * Names the kinds of gun and pairs each value with its text, so that generic enum code can list
 * the kinds or turn one into its name.
 */
#pragma once
// Kinds of ranged weapons; shotguns fire several pellets.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RangedWeaponType : int32_t {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

// An enumerator added above needs its own row here, since this table is the list that EnumMembers
// hands out.
inline constexpr engine::EnumEntry<RangedWeaponType> kRangedWeaponTypeNames[] = {
    {RangedWeaponType::None, "None"},
    {RangedWeaponType::Pistol, "Pistol"},
    {RangedWeaponType::Revolver, "Revolver"},
    {RangedWeaponType::Shotgun, "Shotgun"},
    {RangedWeaponType::SemiRiffle, "SemiRiffle"},
    {RangedWeaponType::AssaultRifle, "AssaultRifle"},
    {RangedWeaponType::Launcher, "Launcher"},
    {RangedWeaponType::Lasergun, "Lasergun"},
    {RangedWeaponType::RocketLauncher, "RocketLauncher"},
    {RangedWeaponType::Minigun, "Minigun"},
    {RangedWeaponType::FireEyes, "FireEyes"},
};
// The argument only selects this overload by its type; its value is not read.
constexpr std::span<const engine::EnumEntry<RangedWeaponType>> EnumMembers(RangedWeaponType) { return kRangedWeaponTypeNames; }

}  // namespace game
