#pragma once
// What a bonus item grants: a VIP level, money, or a weapon slot (which the slot's own purchase
// handles).

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class BonusTypes : int32_t {
    VIP = 0,
    Money = 1,
    WeaponSlot = 2,
};

inline constexpr engine::EnumEntry<BonusTypes> kBonusTypesNames[] = {
    {BonusTypes::VIP, "VIP"},
    {BonusTypes::Money, "Money"},
    {BonusTypes::WeaponSlot, "WeaponSlot"},
};
constexpr std::span<const engine::EnumEntry<BonusTypes>> EnumMembers(BonusTypes) { return kBonusTypesNames; }

}  // namespace game
