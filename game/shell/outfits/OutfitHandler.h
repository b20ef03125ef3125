#pragma once
// The phone's outfit screen: each part button cycles that part of the hero's outfit, and every
// part worn is logged as its key followed by "_Wear".

#include <string_view>

#include "game/shell/outfits/OutfitPartButtons.h"

namespace game {

class OutfitHandler : public OutfitPartButtons {
public:
    static constexpr std::string_view WearSuffix = "_Wear";

    template <class V>
    static void DescribeFields(V& v) {
        OutfitPartButtons::DescribeFields(v);
    }

protected:
    void Worn(std::string_view key) override;
};

}  // namespace game
