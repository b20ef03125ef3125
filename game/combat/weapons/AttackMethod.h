#pragma once
// How a stored attack request is carried out: aimed by the hero, along a direction, or at an entity.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class AttackMethod : int32_t {
    None = -1,
    Attack = 0,
    AttackByDirection = 1,
    AttackEntity = 2,
};

inline constexpr engine::EnumEntry<AttackMethod> kAttackMethodNames[] = {
    {AttackMethod::None, "None"},
    {AttackMethod::Attack, "Attack"},
    {AttackMethod::AttackByDirection, "AttackByDirection"},
    {AttackMethod::AttackEntity, "AttackEntity"},
};
constexpr std::span<const engine::EnumEntry<AttackMethod>> EnumMembers(AttackMethod) { return kAttackMethodNames; }

}  // namespace game
