#pragma once
// The daily bonus calendar's pieces: a day of the reward cycle (DailyBonus), the button that
// stands for a day in the calendar's row (DailyBonusUIButton) and one line of a day's reward
// list (BonusInfoPrimitive: an icon and a text).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/catalogue/GameItem.h"

namespace game {

// One day of the cycle: its pictures before and after collection, and what it pays.
struct DailyBonus {
    engine::SpritePtr Icon;
    engine::SpritePtr ReceivedIcon;
    int32_t Money = 0;
    int32_t Gems = 0;
    engine::Ref<GameItem> Item;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Icon", &DailyBonus::Icon);
        v.Field("ReceivedIcon", &DailyBonus::ReceivedIcon);
        v.Field("Money", &DailyBonus::Money);
        v.Field("Gems", &DailyBonus::Gems);
        v.Field("Item", &DailyBonus::Item);
    }
};

class DailyBonusUIButton : public engine::Component {
public:
    // The day's position in the cycle.
    int32_t BonusID = 0;
    engine::Ref<engine::Image> Image;

    // The button's own press does nothing; the calendar may bind its days to SelectBonusUIButton.
    void OnClick() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("BonusID", &DailyBonusUIButton::BonusID);
        v.Field("Image", &DailyBonusUIButton::Image);
    }
};

class BonusInfoPrimitive : public engine::Component {
public:
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> InfoText;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IconImage", &BonusInfoPrimitive::IconImage);
        v.Field("InfoText", &BonusInfoPrimitive::InfoText);
    }
};

}  // namespace game
