#pragma once
// A pack of the catalogue: several items granted together.

#include <vector>

#include "engine/core/Object.h"
#include "game/progress/catalogue/GameItem.h"

namespace game {

class GameItemPack : public GameItem {
public:
    std::vector<engine::Ref<GameItem>> PackedItems;

    // The first parameter is the very item array PackedItems (a pointer to it).
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("PackedItems", &GameItemPack::PackedItems);
    }
};

}  // namespace game
