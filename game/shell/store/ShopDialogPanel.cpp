/*
 * Brings a store dialog's slot buttons up to date and routes their presses. UpdatePanel asks the
 * panel's virtual checks about each slot and hands the answers to that slot's UpdateSlot. A press
 * travels the other way, from the button through DialogSlotHelper::OnClick to the panel's BuySlot
 * or ProceedSlot, whose base versions do nothing.
 */
#include "game/shell/store/ShopDialogPanel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::ShopDialogPanel, "ShopDialogPanel");
ENGINE_REGISTER_COMPONENT(game::DialogSlotHelper, "DialogSlotHelper");

namespace game {

void ShopDialogPanel::UpdatePanel(GameItem* item) {
    // Null keeps the earlier item, so a call without an argument refreshes the dialog for the same
    // one.
    if (item) currItem.Reset(item);
    const engine::Ref<ShopDialogPanel> self(this);
    // A copy: a slot's update may take buttons away.
    const std::vector<engine::Ref<DialogSlotHelper>> helpers = DialogHelpers;
    for (const engine::Ref<DialogSlotHelper>& each : helpers) {
        DialogSlotHelper* helper = each.Get();
        if (!helper) continue;
        GameItem* current = currItem.Get();
        const bool available = CheckAvailable(*helper, current);
        const engine::SpritePtr sprite = GetImage(*helper);
        const bool highlighted = CheckHighlighted(*helper, current);
        helper->UpdateSlot(available, sprite, highlighted);
        // UpdateSlot is virtual and may end this panel; going on would read currItem from a dead
        // object.
        if (!self.Get()) return;
    }
}

void ShopDialogPanel::Deinit() {
    if (ShopManager* shop = ShopManager::Instance()) shop->CloseDialogPanel();
}

void DialogSlotHelper::OnStart() {
    if (!Button.Get()) Button.Reset(Owner().GetComponent<engine::Button>());
    if (!ButtonIcon.Get()) ButtonIcon.Reset(Owner().GetComponent<engine::Image>());
    // A second listener would run OnClick twice for one press.
    if (bound) return;
    bound = true;
    if (engine::Button* b = Button.Get()) b->OnClick().AddListener(this, [this] { OnClick(); });
}

void DialogSlotHelper::OnClick() {
    ShopDialogPanel* panel = DialogPanel.Get();
    if (!panel) return;
    if (BuyFirst) {
        panel->BuySlot(*this);
        return;
    }
    ShopManager::UpdateInfo();
    if (ShopDialogPanel* still = DialogPanel.Get()) still->ProceedSlot(*this);
}

void DialogSlotHelper::UpdateSlot(bool IsAvailable, const engine::SpritePtr& sprite, bool highlighted) {
    if (engine::Button* b = Button.Get()) b->Interactable = IsAvailable;
    if (engine::Image* icon = ButtonIcon.Get()) {
        icon->SetColor(IsAvailable ? AvailavleColor : NotAvailavleColor);
        // Set last, so the highlight wins over either availability colour, even on a button that
        // cannot be pressed.
        if (highlighted) icon->SetColor(HighlightedColor);
    }
    if (engine::Image* held = ItemIcon.Get()) {
        if (sprite) held->SetSprite(sprite);
        held->Owner().SetActive(sprite != nullptr);
    }
}

}  // namespace game
