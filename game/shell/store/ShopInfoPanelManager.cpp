/*
 * Keeps one fact panel visible for the selected item and decides whether the locked-item notice
 * appears. ShowItemInfo swaps panels when the kind changes, fills the panel, then passes the item
 * to ShowBlockedItemPanel, which compares its requirements with the player's levels and looks up
 * the VIP item. That lookup is stored for JumpToVIP, which goes through OpenInStore, as the weapon
 * panel's ammunition jump does.
 */
#include "game/shell/store/ShopInfoPanelManager.h"

#include <any>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/BonusTypes.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelManager, "ShopInfoPanelManager");

namespace game {

void OpenInStore(ShopCategory* category, ShopItem* item) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !category || !item) return;
    // Changing the category may destroy the button or the store, so both are looked up afresh
    // before the selection.
    const engine::Ref<ShopItem> itemRef(item);
    shop->ChangeCategory(category);
    ShopItem* still = itemRef.Get();
    if (ShopManager* live = ShopManager::Instance(); live && still) live->SelectItem(still);
}

ShopInfoPanelManager* ShopInfoPanelManager::Instance() { return FindSceneInstance(instance); }

void ShopInfoPanelManager::OnCreate() { instance.Reset(this); }

void ShopInfoPanelManager::OnDestroy() {
    // Only the registered manager clears the reference; the end of another one leaves it in place.
    if (instance.Get() == this) instance.Reset();
}

void ShopInfoPanelManager::Init() {
    if (inited) return;
    inited = true;
    instance.Reset(this);
    ShopInfoPanel* panel = DefaultInfoPanelPrefab.Get();
    currInfoPanel.Reset(panel);
    currPanelGO.Reset(panel ? &panel->Owner() : nullptr);
    if (panel) panel->Owner().SetActive(true);
}

ShopInfoPanel* ShopInfoPanelManager::GetPanelByType(ItemsTypes neededType) const {
    for (const engine::Ref<ShopInfoPanel>& each : InfoPanelsPrefabs)
        if (ShopInfoPanel* panel = each.Get(); panel && panel->Type == neededType) return panel;
    return DefaultInfoPanelPrefab.Get();
}

void ShopInfoPanelManager::ShowItemInfo(GameItem* item, bool isAvailable) {
    if (!item) return;
    const engine::Ref<ShopInfoPanelManager> self(this);
    const engine::Ref<GameItem> itemRef(item);
    ShopInfoPanel* current = currInfoPanel.Get();
    if (!current || current->Type != item->Type) {
        // Hiding comes before showing because both may be the same object: a kind without its own
        // panel gets the default again, and the reverse order would leave it hidden.
        if (engine::SceneObject* shown = currPanelGO.Get()) shown->SetActive(false);
        ShopInfoPanel* next = GetPanelByType(item->Type);
        currInfoPanel.Reset(next);
        currPanelGO.Reset(next ? &next->Owner() : nullptr);
        if (next) next->Owner().SetActive(true);
    }
    if (ShopInfoPanel* panel = currInfoPanel.Get()) panel->ShowInfo(item);
    // Filling the panel may end this manager or the item, so both are checked before the notice is
    // touched.
    if (!self.Get()) return;
    if (GameItem* still = itemRef.Get()) ShowBlockedItemPanel(*still, isAvailable);
}

void ShopInfoPanelManager::ShowBlockedItemPanel(const GameItem& item, bool isAvailable) {
    engine::SceneObject* notice = BlockedItemPanel.Get();
    if (isAvailable) {
        if (notice) notice->SetActive(false);
        return;
    }
    const ShopVariables& shop = item.ShopVariables;
    // Without player data neither lock applies, and the notice stays hidden.
    const bool known = PlayerInfoManager::Instance() != nullptr;
    const bool vipLocked = known && shop.VipLvl > PlayerInfoManager::VipLevel();
    const bool levelLocked = known && shop.playerLvl > PlayerInfoManager::Level();
    bool vipShown = false;
    // Forgets the previous item's VIP target, so the jump has none unless the lookup below finds a
    // button.
    currentItemCategory.Reset();
    currentShopItem.Reset();
    if (vipLocked) {
        const ShopManager* store = ShopManager::Instance();
        const std::any vip[] = {BonusTypes::VIP, shop.VipLvl};
        ShopCategory* category = nullptr;
        ShopItem* button = nullptr;
        if (store) store->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, vip, category, button);
        if (button) {
            currentItemCategory.Reset(category);
            currentShopItem.Reset(button);
            if (engine::Image* image = VIPImage.Get()) {
                const engine::Image* icon = button->Icon.Get();
                image->SetSprite(icon ? icon->GetSprite() : nullptr);
            }
            vipShown = true;
        } else {
            // Without the item that unlocks it there is nothing to point the player to.
            engine::Log::Warning("ShopInfoPanelManager: the store holds no VIP item of level " + std::to_string(shop.VipLvl) +
                                 " for \"" + shop.Name + "\"; no VIP notice is shown");
        }
    }
    // The icon shows only for a VIP lock with a store item behind it. An item needing level 5 and
    // VIP 2, for a player at level 4 and VIP 2, shows the notice without the icon; if only the VIP
    // level falls short and no VIP item is found, the notice stays hidden.
    if (engine::Image* image = VIPImage.Get()) image->Owner().SetActive(vipShown);
    if (engine::Text* level = LvlText.Get()) level->SetText(std::to_string(shop.playerLvl));
    if (notice) notice->SetActive(vipShown || levelLocked);
}

void ShopInfoPanelManager::JumpToVIP() { OpenInStore(currentItemCategory.Get(), currentShopItem.Get()); }

}  // namespace game
