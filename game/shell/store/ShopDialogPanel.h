#pragma once
// A dialog over the store screen that asks which slot an item goes into: one slot button
// (DialogSlotHelper) per slot, greyed out where the item cannot go, and an action on a press.
// The store opens the first of its dialogs whose kinds include the item's kind.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsTypes.h"
#include "game/shell/store/InappsManager.h"

namespace game {

class DialogSlotHelper;

class ShopDialogPanel : public engine::Component {
public:
    // The item kinds that open this dialog.
    std::vector<ItemsTypes> DialogPanelTypes;
    std::vector<engine::Ref<DialogSlotHelper>> DialogHelpers;
    // The item the dialog was opened for.
    engine::Ref<GameItem> currItem;

    virtual void ProceedSlot(DialogSlotHelper& helper) { (void)helper; }
    virtual void BuySlot(DialogSlotHelper& helper) { (void)helper; }
    virtual bool CheckAvailable(DialogSlotHelper& helper, GameItem* item) {
        (void)helper;
        (void)item;
        return true;
    }
    virtual bool CheckHighlighted(DialogSlotHelper& helper, GameItem* item) {
        (void)helper;
        (void)item;
        return false;
    }
    virtual engine::SpritePtr GetImage(DialogSlotHelper& helper) {
        (void)helper;
        return nullptr;
    }

    // With an item, it becomes the dialog's item; then every slot button is brought up to date.
    void UpdatePanel(GameItem* item = nullptr);
    // Closes the dialog through the store.
    void Deinit();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DialogPanelTypes", &ShopDialogPanel::DialogPanelTypes);
        v.Field("DialogHelpers", &ShopDialogPanel::DialogHelpers);
        v.Method("Deinit", &ShopDialogPanel::Deinit);
    }
};

// One slot button of a dialog.
class DialogSlotHelper : public engine::Component {
public:
    engine::Ref<ShopDialogPanel> DialogPanel;
    // The offers' pictures.
    engine::Ref<game::InappsManager> InappsManager;
    // The slot is locked and must be bought before use.
    bool BuyFirst = false;
    int32_t SlotIndex = 0;
    // Found on the same object at start when not set.
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ButtonIcon;
    // What the slot holds.
    engine::Ref<engine::Image> ItemIcon;
    engine::Color AvailavleColor = engine::Color::white;
    engine::Color NotAvailavleColor = engine::Color{0.5f, 0.5f, 0.5f, 1.f};
    engine::Color HighlightedColor = engine::Color{1.f, 0.9f, 0.3f, 1.f};

    // A locked slot is offered for sale; any other takes the dialog's item. A press credits
    // nothing: gems come only from the gem offers.
    void OnClick();
    // The button is pressable exactly when the slot can take the item, tinted to say so, and
    // shows what the slot holds.
    virtual void UpdateSlot(bool IsAvailable, const engine::SpritePtr& sprite, bool highlighted);

    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DialogPanel", &DialogSlotHelper::DialogPanel);
        v.Field("InappsManager", &DialogSlotHelper::InappsManager);
        v.Field("BuyFirst", &DialogSlotHelper::BuyFirst);
        v.Field("SlotIndex", &DialogSlotHelper::SlotIndex);
        v.Field("Button", &DialogSlotHelper::Button);
        v.Field("ButtonIcon", &DialogSlotHelper::ButtonIcon);
        v.Field("ItemIcon", &DialogSlotHelper::ItemIcon);
        v.Field("AvailavleColor", &DialogSlotHelper::AvailavleColor);
        v.Field("NotAvailavleColor", &DialogSlotHelper::NotAvailavleColor);
        v.Field("HighlightedColor", &DialogSlotHelper::HighlightedColor);
    }

private:
    bool bound = false;
};

}  // namespace game
