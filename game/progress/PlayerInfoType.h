#pragma once
// The player's persistent numbers. The member name is part of the value's save key.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class PlayerInfoType : int32_t {
    Money = 0,
    Gems = 1,
    // Experience gathered towards the next level.
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    // Unspent stat upgrade points.
    UpgradePoints = 5,
    // Lifetime totals.
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    // Nothing advances it; it keeps its stored or start value.
    TotalTimeInGame = 9,
};

inline constexpr engine::EnumEntry<PlayerInfoType> kPlayerInfoTypeNames[] = {
    {PlayerInfoType::Money, "Money"},
    {PlayerInfoType::Gems, "Gems"},
    {PlayerInfoType::Experience, "Experience"},
    {PlayerInfoType::LvL, "LvL"},
    {PlayerInfoType::VipLvL, "VipLvL"},
    {PlayerInfoType::UpgradePoints, "UpgradePoints"},
    {PlayerInfoType::AllReceivedGems, "AllReceivedGems"},
    {PlayerInfoType::TotalReceivedMoney, "TotalReceivedMoney"},
    {PlayerInfoType::TotalSpentMoney, "TotalSpentMoney"},
    {PlayerInfoType::TotalTimeInGame, "TotalTimeInGame"},
};
constexpr std::span<const engine::EnumEntry<PlayerInfoType>> EnumMembers(PlayerInfoType) { return kPlayerInfoTypeNames; }

}  // namespace game
