#pragma once
// The twin of the phone's outfit screen: the same part cycling, without analytics.

#include "game/shell/outfits/OutfitPartButtons.h"

namespace game {

class TrainHandler : public OutfitPartButtons {
public:
    template <class V>
    static void DescribeFields(V& v) {
        OutfitPartButtons::DescribeFields(v);
    }
};

}  // namespace game
