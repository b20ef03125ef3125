#pragma once
// The store's dialogs besides the weapon slots: the ability slots (an ability goes into a slot
// of its kind, active or passive), the skin slots (what the player wears, shown only) and the
// free gems for a watched video.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/store/DialogSlotHelpers.h"
#include "game/shell/store/ShopDialogPanel.h"

namespace game {

class SuperPowerDialogPanel : public ShopDialogPanel {
public:
    void ProceedSlot(DialogSlotHelper& helper) override;
    bool CheckAvailable(DialogSlotHelper& helper, GameItem* item) override;
    engine::SpritePtr GetImage(DialogSlotHelper& helper) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopDialogPanel::DescribeFields(v);
    }
};

class SkinDialogPanel : public ShopDialogPanel {
public:
    bool CheckAvailable(DialogSlotHelper& helper, GameItem* item) override {
        (void)helper;
        (void)item;
        return false;
    }
    engine::SpritePtr GetImage(DialogSlotHelper& helper) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopDialogPanel::DescribeFields(v);
    }
};

class BuyGemsDialogPanel : public ShopDialogPanel {
public:
    engine::Ref<game::InappsManager> InappsManager;

    // Offers the free gems for a video; the button waits for the next opening.
    void ProceedSlot(DialogSlotHelper& helper) override;
    // The free gems button, while the help offers are ready.
    bool CheckAvailable(DialogSlotHelper& helper, GameItem* item) override;
    // Also writes the offer's amount and price.
    engine::SpritePtr GetImage(DialogSlotHelper& helper) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopDialogPanel::DescribeFields(v);
        v.Field("InappsManager", &BuyGemsDialogPanel::InappsManager);
    }
};

}  // namespace game
