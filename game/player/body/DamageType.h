/*
 * Gives each damage kind a fixed number and a matching name, tied together by a table that generic
 * enum code can reach through EnumMembers.
 */
#pragma once
// Kinds of damage; a defence blocks a share of each kind separately.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class DamageType : int32_t {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6,
};

// A new kind needs an entry here as well, or it has no name in the table.
inline constexpr engine::EnumEntry<DamageType> kDamageTypeNames[] = {
    {DamageType::Instant, "Instant"},
    {DamageType::MeleeHit, "MeleeHit"},
    {DamageType::Bullet, "Bullet"},
    {DamageType::Explosion, "Explosion"},
    {DamageType::Water, "Water"},
    {DamageType::Collision, "Collision"},
    {DamageType::Energy, "Energy"},
};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const engine::EnumEntry<DamageType>> EnumMembers(DamageType) { return kDamageTypeNames; }

}  // namespace game
