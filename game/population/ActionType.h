#pragma once
// An NPC's temper in a fight: cowards run from every alarm, the others weigh who shouted.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class ActionType : int32_t {
    Coward = 0,
    Neutral = 1,
    Agressive = 2,
};

inline constexpr engine::EnumEntry<ActionType> kActionTypeNames[] = {
    {ActionType::Coward, "Coward"},
    {ActionType::Neutral, "Neutral"},
    {ActionType::Agressive, "Agressive"},
};
constexpr std::span<const engine::EnumEntry<ActionType>> EnumMembers(ActionType) { return kActionTypeNames; }

}  // namespace game
