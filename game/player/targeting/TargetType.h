/*
 * Defines the four kinds of aim result and a table pairing each value with its name, which
 * EnumMembers hands to code that treats enums generically.
 */
#pragma once
// What an aiming cast found.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class TargetType : int32_t {
    Enemy = 0,
    Default = 1,
    UseObject = 2,
    None = 3,
};

inline constexpr engine::EnumEntry<TargetType> kTargetTypeNames[] = {
    {TargetType::Enemy, "Enemy"},
    {TargetType::Default, "Default"},
    {TargetType::UseObject, "UseObject"},
    {TargetType::None, "None"},
};
constexpr std::span<const engine::EnumEntry<TargetType>> EnumMembers(TargetType) { return kTargetTypeNames; }

}  // namespace game
