#pragma once
// Which scene-wide hit effect plays where a hit lands on an object.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class HitEffectType : int32_t {
    Blood = 0,
    Sparks = 1,
};

inline constexpr engine::EnumEntry<HitEffectType> kHitEffectTypeNames[] = {
    {HitEffectType::Blood, "Blood"},
    {HitEffectType::Sparks, "Sparks"},
};
constexpr std::span<const engine::EnumEntry<HitEffectType>> EnumMembers(HitEffectType) { return kHitEffectTypeNames; }

}  // namespace game
