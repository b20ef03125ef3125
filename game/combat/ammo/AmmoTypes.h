/*
 * Numbers the ammunition kinds and pairs each with its text name for the engine's enum lookups.
 */
#pragma once
// The ammunition a weapon draws from the hero's reserve.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class AmmoTypes : int32_t {
    // Lies outside the run of real kinds, 0 to 9; AddAmmo returns at once for it.
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

// A new kind needs a row here as well as its enumerator.
inline constexpr engine::EnumEntry<AmmoTypes> kAmmoTypesNames[] = {
    {AmmoTypes::None, "None"},
    {AmmoTypes::mm9, "mm9"},
    {AmmoTypes::Magnum357, "Magnum357"},
    {AmmoTypes::NATO556mm, "NATO556mm"},
    {AmmoTypes::mm762, "mm762"},
    {AmmoTypes::cal12, "cal12"},
    {AmmoTypes::Rocket, "Rocket"},
    {AmmoTypes::HomingRocket, "HomingRocket"},
    {AmmoTypes::Grenade, "Grenade"},
    {AmmoTypes::Battery, "Battery"},
    {AmmoTypes::HVBattery, "HVBattery"},
};
// The argument's value is unused; its type selects this overload.
constexpr std::span<const engine::EnumEntry<AmmoTypes>> EnumMembers(AmmoTypes) { return kAmmoTypesNames; }

}  // namespace game
