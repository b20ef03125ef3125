/*
 * Three stances with fixed int32_t values and a table of their names; EnumMembers picks that table
 * by its argument's type and ignores the value.
 */
#pragma once
// How one side stands towards another.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class Relations : int32_t {
    Friendly = 0,
    Neutral = 1,
    Hostile = 2,
};

inline constexpr engine::EnumEntry<Relations> kRelationsNames[] = {
    {Relations::Friendly, "Friendly"},
    {Relations::Neutral, "Neutral"},
    {Relations::Hostile, "Hostile"},
};
constexpr std::span<const engine::EnumEntry<Relations>> EnumMembers(Relations) { return kRelationsNames; }

}  // namespace game
