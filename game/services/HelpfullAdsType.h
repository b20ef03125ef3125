/*
 * Gives the kinds of help fixed numbers and pairs each one with its text in a table that
 * EnumMembers hands out.
 */
#pragma once
// The kinds of help the game offers for a rewarded video.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class HelpfullAdsType : int32_t {
    None = 0,
    Heal = 1,
    Time = 2,
    Stamina = 3,
    VehicleRepair = 4,
    Money = 5,
    Ammo = 6,
    FreeMoney = 7,
    FreeGems = 8,
};

inline constexpr engine::EnumEntry<HelpfullAdsType> kHelpfullAdsTypeNames[] = {
    {HelpfullAdsType::None, "None"},
    {HelpfullAdsType::Heal, "Heal"},
    {HelpfullAdsType::Time, "Time"},
    {HelpfullAdsType::Stamina, "Stamina"},
    {HelpfullAdsType::VehicleRepair, "VehicleRepair"},
    {HelpfullAdsType::Money, "Money"},
    {HelpfullAdsType::Ammo, "Ammo"},
    {HelpfullAdsType::FreeMoney, "FreeMoney"},
    {HelpfullAdsType::FreeGems, "FreeGems"},
};
// The argument's value is ignored, since its type alone picks this overload; a new kind is listed
// here only once it has its row in the table.
constexpr std::span<const engine::EnumEntry<HelpfullAdsType>> EnumMembers(HelpfullAdsType) { return kHelpfullAdsTypeNames; }

}  // namespace game
