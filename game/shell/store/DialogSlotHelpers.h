#pragma once
// The kinds of slot buttons of the store's dialogs: a skin slot (which body slot it shows), a
// weapon slot (the hero's weapon slot of its index), an ability slot (active or passive) and
// a gem offer button (its amount and price texts; the one marked ForFree is the free gems
// for a watched video).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/progress/equipping/SkinSlot.h"
#include "game/shell/store/ShopDialogPanel.h"

namespace game {

struct WeaponSlot;

class DialogSkinSlotHelper : public DialogSlotHelper {
public:
    SkinSlot SlotType = SkinSlot::Body;

    template <class V>
    static void DescribeFields(V& v) {
        DialogSlotHelper::DescribeFields(v);
        v.Field("SlotType", &DialogSkinSlotHelper::SlotType);
    }
};

class DialogWeaponSlotHelper : public DialogSlotHelper {
public:
    // The hero's weapon slot at SlotIndex, or null without a hero or such a slot.
    WeaponSlot* RelatedSlot() const;

    template <class V>
    static void DescribeFields(V& v) {
        DialogSlotHelper::DescribeFields(v);
    }
};

class DialogSuperpowerSlotHelper : public DialogSlotHelper {
public:
    // An active, not a passive, ability slot.
    bool Active = false;

    template <class V>
    static void DescribeFields(V& v) {
        DialogSlotHelper::DescribeFields(v);
        v.Field("Active", &DialogSuperpowerSlotHelper::Active);
    }
};

class DialogBuyGemsSlotHelper : public DialogSlotHelper {
public:
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> PriceText;
    // The free gems offered for a watched video.
    bool ForFree = false;

    template <class V>
    static void DescribeFields(V& v) {
        DialogSlotHelper::DescribeFields(v);
        v.Field("ValueText", &DialogBuyGemsSlotHelper::ValueText);
        v.Field("PriceText", &DialogBuyGemsSlotHelper::PriceText);
        v.Field("ForFree", &DialogBuyGemsSlotHelper::ForFree);
    }
};

}  // namespace game
