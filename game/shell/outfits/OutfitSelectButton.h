#pragma once
// A part button of the menu's customisation screen: clicked, it picks its part on the screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/outfits/OutfitType.h"

namespace game {

class OutfitManager;

class OutfitSelectButton : public engine::Component {
public:
    engine::Ref<OutfitManager> Manager;
    OutfitType Part = OutfitType::None;

    void Select();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Manager", &OutfitSelectButton::Manager);
        v.Field("Part", &OutfitSelectButton::Part);
        v.Method("Select", &OutfitSelectButton::Select);
    }
};

}  // namespace game
