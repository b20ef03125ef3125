#pragma once
// An ammunition item of the catalogue: rounds of one kind. Built into the catalogue, it makes
// sure the hero's ammunition store has a container of its kind.

#include "engine/core/RefCodec.h"
#include "game/combat/ammo/AmmoTypes.h"
#include "game/progress/catalogue/GameItem.h"

namespace game {

class GameItemAmmo : public GameItem {
public:
    game::AmmoTypes AmmoType = game::AmmoTypes::None;
    engine::TemplateRef ammoPrefab;

    // The ammunition store's container for this item.
    void Init() override;
    // The first parameter is the ammunition kind (as an integer).
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("AmmoType", &GameItemAmmo::AmmoType);
        v.Field("ammoPrefab", &GameItemAmmo::ammoPrefab);
    }
};

}  // namespace game
