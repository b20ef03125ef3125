/*
 * Decides whether a bonus can still be bought, by weighing its value against the player's current
 * numbers, and matches bonuses by kind and optionally by value.
 */
#include "game/progress/catalogue/GameItemBonus.h"

#include "engine/core/ComponentType.h"
#include "game/progress/PlayerInfoManager.h"

ENGINE_REGISTER_COMPONENT(game::GameItemBonus, "GameItemBonus");

namespace game {

namespace {

// An integer parameter (a bonus kind may come as itself or as its number).
template <class T>
bool ParametrEquals(const std::any& parametr, T expected) {
    // A value stored as another type, such as int64_t, fails both casts and doesn't match.
    if (const auto* p = std::any_cast<T>(&parametr)) return *p == expected;
    if constexpr (std::is_enum_v<T>) {
        if (const auto* p = std::any_cast<int32_t>(&parametr)) return *p == int32_t(expected);
    }
    return false;
}

}  // namespace

bool GameItemBonus::CanBeBought() const {
    if (BonusType != BonusTypes::VIP && BonusType != BonusTypes::Money) return true;
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (!info) return false;
    // Strictly below: at VIP level 3, a bonus of 3 is refused and one of 4 is allowed.
    if (BonusType == BonusTypes::VIP) return info->GetInfoValue(PlayerInfoType::VipLvL) < BonusValue;
    // 2,000,000,000 + 200,000,000 would overflow 32 bits; in 64 bits it compares as too much and
    // is refused.
    const int64_t after = int64_t(info->GetInfoValue(PlayerInfoType::Money)) + int64_t(BonusValue);
    return after <= int64_t(info->GetMaxValue(PlayerInfoType::Money));
}

bool GameItemBonus::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.size() == 1) return ParametrEquals(parametrs[0], BonusType);
    if (parametrs.size() == 2) return ParametrEquals(parametrs[0], BonusType) && ParametrEquals(parametrs[1], BonusValue);
    return false;
}

}  // namespace game
