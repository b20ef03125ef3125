#pragma once
// What a ranged weapon can do this step: nothing, fire, reload, or hold fire because a friend is in the line.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RangedAttackState : int32_t {
    None = -1,
    Idle = 0,
    Shoot = 1,
    Recharge = 2,
    ShootInFriendly = 3,
};

inline constexpr engine::EnumEntry<RangedAttackState> kRangedAttackStateNames[] = {
    {RangedAttackState::None, "None"},
    {RangedAttackState::Idle, "Idle"},
    {RangedAttackState::Shoot, "Shoot"},
    {RangedAttackState::Recharge, "Recharge"},
    {RangedAttackState::ShootInFriendly, "ShootInFriendly"},
};
constexpr std::span<const engine::EnumEntry<RangedAttackState>> EnumMembers(RangedAttackState) { return kRangedAttackStateNames; }

}  // namespace game
