#pragma once
// A bonus of the catalogue: a VIP level, an amount of money or a weapon slot. A VIP bonus can
// be bought while the player's VIP level is below it; a money bonus while it fits under the
// money maximum.

#include <cstdint>

#include "game/progress/catalogue/BonusTypes.h"
#include "game/progress/catalogue/GameItem.h"

namespace game {

class GameItemBonus : public GameItem {
public:
    game::BonusTypes BonusType = game::BonusTypes::VIP;
    int32_t BonusValue = 1;

    // VIP: the VIP level is below BonusValue; Money: money + BonusValue (summed in 64 bits)
    // stays within the money maximum; otherwise true. Without the player's values nothing of
    // the first two can be bought.
    bool CanBeBought() const override;
    // One parameter: the bonus kind; two: the kind and the value; any other count: false.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("BonusType", &GameItemBonus::BonusType);
        v.Field("BonusValue", &GameItemBonus::BonusValue);
    }
};

}  // namespace game
