/*
 * Steers the player through the store towards one target item. SetTargetItem stores the target's
 * button and category and narrows the tabs; OnFrame then compares them with the store's current
 * selection and moves the mark from tab to item to buy button. All switching goes through
 * ShowHighlight, so repeating a state every frame costs nothing.
 */
#include "game/shell/store/UIHighlightsManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectLayout.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::UIHighlightsManager, "UIHighlightsManager");

namespace game {

namespace {

// SetActive is called only on a real change, which keeps the calls made every frame from switching
// the object again and again.
void ShowHighlight(engine::SceneObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// A null target matches no category, which leaves just the bonus and money tabs. A tab without a
// category item shows only when it is the target.
bool Guides(const ShopCategory& category, const ShopCategory* target) {
    if (&category == target) return true;
    const GameItem* heading = category.GameItem.Get();
    return heading && (heading->Type == ItemsTypes::Bonus || heading->Type == ItemsTypes::Money);
}

}  // namespace

// The first living manager stays registered; a later one does not replace it.
void UIHighlightsManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void UIHighlightsManager::OnDestroy() {
    // A manager that was never registered must not clear the registration of the one in use.
    if (instance.Get() == this) instance.Reset();
}

void UIHighlightsManager::SetTargetItem(GameItem* item) {
    ShopManager* store = ShopManager::Instance();
    if (!store) return;
    const std::vector<ShopCategory*> categories = store->GetShopCategores();
    if (!item) {
        m_TargetShopCategory.Reset();
        m_TargetShopItem.Reset();
        // Only the tabs come back here. The item lists stay as they are until a category is
        // chosen.
        for (ShopCategory* category : categories) ShowHighlight(&category->Owner(), true);
        return;
    }
    ShopItem* button = nullptr;
    ShopCategory* target = nullptr;
    // When the item is not found, both pointers come back null. The target is then cleared, and
    // the loop below leaves just the bonus and money tabs.
    if (!store->GetShopItem(item->ID, button, target))
        engine::Log::Warning("UIHighlightsManager: the store lists no item " + std::to_string(item->ID) + " to guide the player to");
    m_TargetShopItem.Reset(button);
    m_TargetShopCategory.Reset(target);
    // Hooks of the buttons switched may change the store: the list is a copy, and each entry is
    // looked at again.
    const std::vector<engine::Ref<ShopCategory>> all(categories.begin(), categories.end());
    for (const engine::Ref<ShopCategory>& each : all) {
        ShopCategory* category = each.Get();
        if (!category) continue;
        ShowHighlight(&category->Owner(), Guides(*category, m_TargetShopCategory.Get()));
        ShowHighlight(category->Container.Get(), false);
    }
}

void UIHighlightsManager::ActivateShopButtonsHighlights(bool on) {
    // Iterates over a copy, since code run by switching a mark might change the member list.
    const std::vector<engine::Ref<engine::SceneObject>> marks = m_ShopButtons;
    for (const engine::Ref<engine::SceneObject>& mark : marks) ShowHighlight(mark.Get(), on);
}

void UIHighlightsManager::ActivateExitShopButtonsHighlights(bool on) { ShowHighlight(m_ExitShopButton.Get(), on); }

void UIHighlightsManager::ActivateBuyShopButtonsHighlights(bool on) { ShowHighlight(m_BuyShopButton.Get(), on); }

void UIHighlightsManager::ActivateDinamicHighLight(bool on) { ShowHighlight(m_DinamicHighLights.Get(), on); }

void UIHighlightsManager::SetPositionDinamicHighLight(const engine::Vec3& position) {
    engine::SceneObject* mark = m_DinamicHighLights.Get();
    if (!mark) return;
    // An interface mark's layout brought up to date first takes the move in as its own,
    // instead of laying the mark back where it was.
    if (engine::RectLayout* layout = mark->GetComponent<engine::RectLayout>()) layout->AnchoredPosition();
    mark->GetTransform().SetPosition(position);
}

void UIHighlightsManager::OnFrame() {
    ShopManager* store = ShopManager::Instance();
    ShopItem* target = m_TargetShopItem.Get();
    ShopItem* selected = store ? store->currentItem.Get() : nullptr;
    const GameItem* selectedItem = selected ? selected->GameItem.Get() : nullptr;
    const GameItem* targetItem = target ? target->GameItem.Get() : nullptr;
    const bool open = store && ShopManager::IsOpen();
    // The close button's mark, left on when a guided purchase ends, goes with the store:
    // once it is closed there is nothing to point the way out of.
    if (!open) ActivateExitShopButtonsHighlights(false);
    if (!target || !open || !selected) {
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(false);
        return;
    }
    ShopCategory* category = m_TargetShopCategory.Get();
    // Compared by ID, so another button for the same item also counts. This comes before the
    // category test: once the item is selected, the buy mark shows whichever category is active.
    if (selectedItem && targetItem && selectedItem->ID == targetItem->ID) {
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(true);
    } else if (category && store->activeCategory.Get() != category) {
        // While another category is active, the mark sits over the target's tab, because the
        // item's own button belongs to a list that is not the open one. It is placed before being
        // shown, so it does not appear at its old spot.
        SetPositionDinamicHighLight(category->GetTransform().Position());
        ActivateDinamicHighLight(true);
        ActivateBuyShopButtonsHighlights(false);
    } else if (selected != target) {
        // The right category is open, or none is known, but a different item is selected, so the
        // mark moves on to the item's button.
        SetPositionDinamicHighLight(target->GetTransform().Position());
        ActivateDinamicHighLight(true);
        ActivateBuyShopButtonsHighlights(false);
    } else {
        // Reached only when the target button itself is selected but carries no item, so there is
        // nothing to compare or to buy.
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(false);
    }
}

}  // namespace game
