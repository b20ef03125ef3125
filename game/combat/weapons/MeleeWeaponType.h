#pragma once
// Kinds of melee weapons; the attack state picks the animation set by it.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class MeleeWeaponType : int32_t {
    Hand = 0,
    Knife = 1,
    DoubleHand = 2,
    BattleAxe = 3,
};

inline constexpr engine::EnumEntry<MeleeWeaponType> kMeleeWeaponTypeNames[] = {
    {MeleeWeaponType::Hand, "Hand"},
    {MeleeWeaponType::Knife, "Knife"},
    {MeleeWeaponType::DoubleHand, "DoubleHand"},
    {MeleeWeaponType::BattleAxe, "BattleAxe"},
};
constexpr std::span<const engine::EnumEntry<MeleeWeaponType>> EnumMembers(MeleeWeaponType) { return kMeleeWeaponTypeNames; }

}  // namespace game
