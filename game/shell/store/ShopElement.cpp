/*
 * Fills the store's category tabs and item buttons from their catalogue items and passes presses
 * on to ShopManager. OnStart binds the button once and calls the virtual OnClick, so each subclass
 * decides whether a press changes the category or selects an item.
 */
#include "game/shell/store/ShopElement.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SalesManager.h"

ENGINE_REGISTER_COMPONENT(game::ShopCategory, "ShopCategory");
ENGINE_REGISTER_COMPONENT(game::ShopItem, "ShopItem");

namespace game {

void ShopElement::SetUP() {
    engine::Image* icon = Icon.Get();
    const game::GameItem* item = GameItem.Get();
    if (icon && item) icon->SetSprite(item->ShopVariables.ItemIcon);
}

void ShopElement::OnStart() {
    if (bound) return;
    bound = true;
    if (engine::Button* button = Owner().GetComponent<engine::Button>())
        button->OnClick().AddListener(this, [this] { OnClick(); });
}

void ShopCategory::SetUP() {
    ShopElement::SetUP();
    if (engine::SceneObject* list = Container.Get()) list->SetActive(false);
}

void ShopCategory::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) shop->ChangeCategory(this);
}

void ShopItem::CheckSale() {
    engine::Image* badge = SaleImage.Get();
    if (!badge) return;
    const game::GameItem* item = GameItem.Get();
    engine::SpritePtr sprite;
    // GetSale gives 0 for an item not on sale but still hands back the first badge, so the
    // percent, not the sprite, decides whether the badge shows.
    const bool onSale = item && SalesManager::GetSale(item->ID, sprite) >= 1;
    if (onSale) badge->SetSprite(sprite);
    badge->Owner().SetActive(onSale);
}

void ShopItem::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) shop->SelectItem(this);
}

}  // namespace game
