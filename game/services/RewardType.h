/*
 * Numbers the kinds of reward and pairs each with its text for code that looks enum members up
 * through `EnumMembers`.
 */
#pragma once
// What a rewarded offer gives.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RewardType : int32_t {
    None = 0,
    Health = 1,
    Stamina = 2,
    Weapon = 3,
    Vehicle = 4,
    Revive = 5,
    Fuel = 6,
    UnlockCheat = 7,
};

// A new kind needs a row here as well, or its name is missing from the table.
inline constexpr engine::EnumEntry<RewardType> kRewardTypeNames[] = {
    {RewardType::None, "None"},
    {RewardType::Health, "Health"},
    {RewardType::Stamina, "Stamina"},
    {RewardType::Weapon, "Weapon"},
    {RewardType::Vehicle, "Vehicle"},
    {RewardType::Revive, "Revive"},
    {RewardType::Fuel, "Fuel"},
    {RewardType::UnlockCheat, "UnlockCheat"},
};
constexpr std::span<const engine::EnumEntry<RewardType>> EnumMembers(RewardType) { return kRewardTypeNames; }

}  // namespace game
