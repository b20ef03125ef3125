// The store's screen: its view of the catalogue read from the tabs and lists, opening and
// closing, categories and the selected item, the purchase area, the gem exchange and the
// dialogs over it.

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/ShopManager.h"
#include "game/shell/preview/PreviewManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

// A null element is allowed, so SelectItem can pass the previous selection without asking whether
// there was one.
void SetBack(ShopElement* element, const engine::SpritePtr& sprite) {
    if (engine::Image* back = element ? element->Back.Get() : nullptr) back->SetSprite(sprite);
}

// The object holding a category's item buttons: the first child of the first child of its list.
engine::Transform* ListContent(const ShopCategory& category) {
    // Both levels must exist: a list without children, or whose first child is empty, gives null,
    // and callers take that as a category without items.
    engine::SceneObject* list = category.Container.Get();
    if (!list || list->GetTransform().ChildCount() == 0) return nullptr;
    engine::Transform* viewport = list->GetTransform().Child(0);
    return viewport->ChildCount() == 0 ? nullptr : viewport->Child(0);
}

}  // namespace

// The tabs object stands for the whole screen. The test covers its parents too, so hiding any
// ancestor also counts as closed.
bool ShopManager::IsOpen() {
    const ShopManager* shop = Instance();
    const engine::SceneObject* categories = shop ? shop->Links.Categories.Get() : nullptr;
    return categories && categories->ActiveInHierarchy();
}

// --- the catalogue view ----------------------------------------------------------------------

void ShopManager::FillShopStuffDictionary() {
    // Buttons are appended without looking for ones already listed, so ShopStuff has to be empty
    // beforehand or each button would be entered twice.
    const engine::SceneObject* tabs = Links.Categories.Get();
    if (!tabs) return;
    const engine::Transform& parent = tabs->GetTransform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::SceneObject& tab = parent.Child(i)->Owner();
        ShopCategory* category = tab.GetComponent<ShopCategory>();
        const GameItem* heading = category ? category->GameItem.Get() : nullptr;
        if (!heading) {
            engine::Log::Warning("ShopManager: the category tab \"" + tab.Name() + "\" has no category item; skipped");
            continue;
        }
        TypeCategories* type = nullptr;
        for (TypeCategories& each : ShopStuff)
            if (each.type == heading->Type) type = &each;
        // Growing the vector may move its elements, so the pointers to the type and the entry are
        // looked up anew for every tab and never kept across tabs.
        if (!type) type = &ShopStuff.emplace_back(TypeCategories{heading->Type, {}});
        CategoryItems* entry = nullptr;
        for (CategoryItems& each : type->categories)
            if (each.category.Get() == category) entry = &each;
        if (!entry) entry = &type->categories.emplace_back(CategoryItems{engine::Ref<ShopCategory>(category), {}});
        const engine::Transform* content = ListContent(*category);
        // The entry was added before this check, so a category without a usable list still appears
        // in GetShopCategores, just with no items.
        if (!content) {
            engine::Log::Warning("ShopManager: the list of category \"" + tab.Name() + "\" has no \"Viewport/Content\"");
            continue;
        }
        for (int k = 0; k < content->ChildCount(); ++k)
            if (ShopItem* item = content->Child(k)->Owner().GetComponent<ShopItem>()) entry->items.emplace_back(item);
    }
}

std::vector<ShopCategory*> ShopManager::GetShopCategores() const {
    std::vector<ShopCategory*> all;
    for (const TypeCategories& type : ShopStuff)
        for (const CategoryItems& each : type.categories)
            if (ShopCategory* category = each.category.Get()) all.push_back(category);
    return all;
}

// Searches every listed button in turn and stops at the first with this ID. Both outputs are
// written on success and on failure, so a caller never reads a stale pointer. Buttons that are
// gone or carry no item are passed over.
bool ShopManager::GetShopItem(int32_t id, ShopItem*& item, ShopCategory*& category) const {
    for (const TypeCategories& type : ShopStuff) {
        for (const CategoryItems& each : type.categories) {
            for (const engine::Ref<ShopItem>& button : each.items) {
                ShopItem* shopItem = button.Get();
                const GameItem* gameItem = shopItem ? shopItem->GameItem.Get() : nullptr;
                if (!gameItem || gameItem->ID != id) continue;
                item = shopItem;
                category = each.category.Get();
                return true;
            }
        }
    }
    item = nullptr;
    category = nullptr;
    return false;
}

// Reads the tabs themselves and not ShopStuff, because ShopStuff is grouped by type: tabs of types
// A, B, A are kept there as A, A, B. The result is the first tab in screen order that has a
// ShopCategory.
ShopCategory* ShopManager::GetFirstCategory() const {
    const engine::SceneObject* tabs = Links.Categories.Get();
    if (!tabs) return nullptr;
    for (int i = 0; i < tabs->GetTransform().ChildCount(); ++i)
        if (ShopCategory* category = tabs->GetTransform().Child(i)->Owner().GetComponent<ShopCategory>()) return category;
    return nullptr;
}

ShopItem* ShopManager::GetFirstItemInCategory(const ShopCategory* category) const {
    const engine::Transform* content = category ? ListContent(*category) : nullptr;
    if (!content) return nullptr;
    for (int i = 0; i < content->ChildCount(); ++i)
        if (ShopItem* item = content->Child(i)->Owner().GetComponent<ShopItem>()) return item;
    return nullptr;
}

// --- the screen ------------------------------------------------------------------------------

void ShopManager::Enable() {
    // Handlers of the opening event may destroy the store, so the reference is tested before any
    // member is touched again.
    const engine::Ref<ShopManager> self(this);
    // Disable resumes with the same PauseToken, so the two calls have to stay paired.
    GameplayUtils::PauseGame(PauseToken);
    GamePrefs::RaiseHandleMap(false);
    ShopOpeningEvent.Invoke();
    if (self.Live()) ChangeCategory(GetFirstCategory());
}

void ShopManager::Disable() {
    // The dialog goes first, so handlers of the closing event already find no current dialog
    // panel.
    CloseDialogPanel();
    ShopCloseningEvent.Invoke();
    GameplayUtils::ResumeGame(PauseToken);
    GamePrefs::RaiseHandleMap(true);
}

// The old category is closed before the new one opens, so choosing the active one again ends with
// it open and its first item selected. With null, the old list closes and no category is active,
// but the selected item stays as it was.
void ShopManager::ChangeCategory(ShopCategory* category) {
    if (ShopCategory* old = activeCategory.Get()) {
        Show(old->Container, false);
        SetBack(old, ShopIcons.ShopCategoryOff);
    }
    activeCategory.Reset(category);
    if (!category) return;
    Show(category->Container, true);
    SetBack(category, ShopIcons.ShopCategoryOn);
    // A category without items passes null here, which clears the selection.
    SelectItem(GetFirstItemInCategory(category));
}

void ShopManager::SelectItem(ShopItem* item) {
    const engine::Ref<ShopManager> self(this);
    // Must be read before currentItem is overwritten below. For a skin, the first tap leaves
    // `selected` true, the second finds `again` and `selected` both true and makes it false, and
    // the third makes it true again.
    const bool again = item && currentItem.Get() == item;
    // Switched off before the new button is switched on: when both are the same button, the
    // reverse order would leave it looking unselected.
    SetBack(currentItem.Get(), ShopIcons.ShopButtonOff);
    currentItem.Reset(item);
    GameItem* gameItem = item ? item->GameItem.Get() : nullptr;
    if (item) {
        SetBack(item, ShopIcons.ShopItemOn);
        if (gameItem) gameItem->UpdateItem();
        // UpdateItem may run code that destroys the store, so nothing of it is used until this
        // check has passed.
        if (!self.Live()) return;
    }
    // The dummy alternates between a skin tapped again and the outfit without it.
    selected = !(again && selected && dynamic_cast<GameItemSkin*>(gameItem));
    if (!gameItem) {
        UpdateInfo();
        return;
    }
    if (PreviewManager* preview = PreviewManager::Instance()) {
        // The preview may also cause the item or the store to go away. The reference lets the code
        // below stop instead of using a dangling `gameItem`.
        const engine::Ref<GameItem> shown(gameItem);
        preview->ShowItem(gameItem, !selected);
        if (!self.Live() || !shown.Get()) return;
    }
    if (ShowDebug) engine::Log::Info("item selected " + item->Owner().Name());
    // A free item is credited on selection: once only, when it has no limit, rather than a new
    // stack every time it is looked at.
    const bool free = gameItem->ShopVariables.price == 0 && ItemAvailableForBuy(*gameItem) &&
                      !(gameItem->ShopVariables.MaxAmount == 0 && BoughtAlredy(*gameItem));
    // For example, an unlimited item with price 0 that is available and not yet owned is given on
    // the first selection. On the next one BoughtAlredy is true, so only the panels are refreshed.
    if (free) Give(*gameItem, false);
    else UpdateInfo();
}

void ShopManager::JumpToMoneyCategory() {
    // The search goes by bonus type instead of a fixed ID, so the jump follows whichever money
    // bonus the catalogue lists.
    const std::any money[] = {BonusTypes::Money};
    ShopCategory* category = nullptr;
    ShopItem* item = nullptr;
    if (!GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, money, category, item)) {
        engine::Log::Warning("ShopManager: the store holds no money bonus to jump to");
        return;
    }
    const engine::Ref<ShopItem> itemRef(item);
    // This already selects the category's first item, so the wanted one has to be selected
    // afterwards. The first selection can run outside code, which is why the button is held by
    // reference.
    ChangeCategory(category);
    if (ShopItem* still = itemRef.Get()) SelectItem(still);
}

void ShopManager::UpdateInfo() {
    if (ShopManager* shop = Instance()) shop->Refresh();
}

// With nothing selected, the panels keep what they last showed. Otherwise all flags are worked out
// first and then handed to the panel methods, which decide nothing about the item's availability
// themselves.
void ShopManager::Refresh() {
    GameItem* item = SelectedGameItem();
    if (!item) return;
    const bool available = ItemAvailableForBuy(*item);
    const bool equipped = StuffManager::AlredyEquiped(item);
    const bool enough = EnoughMoneyToBuyItem(*item);
    ManageBuyPanel(available, enough);
    // Equipping is offered only when the item can no longer be bought, so the buy panel and the
    // equip button are never switched on together.
    ManageEquipButton(ItemAvailableForEquip(*item) && !available, equipped);
    if (ShopInfoPanelManager* info = Links.InfoPanelManager.Get()) info->ShowItemInfo(item, BoughtAlredy(*item));
}

// `available` switches the whole panel, while `enoughMoney` picks exactly one of the buy and
// exchange buttons and the colour of the price.
void ShopManager::ManageBuyPanel(bool available, bool enoughMoney) {
    const GameItem* item = SelectedGameItem();
    Show(Links.BuyPanel, available);
    Show(Links.BuyButton, enoughMoney);
    Show(Links.OpenExchangePanelButton, !enoughMoney);
    if (engine::Text* price = Links.Price.Get()) {
        price->SetColor(enoughMoney ? ShopIcons.AvailablePriceColor : ShopIcons.NotAvailablePriceColor);
        if (item) price->SetText(std::to_string(SalePrice(*item)));
    }
    if (engine::Image* icon = Links.PriceIcon.Get(); icon && item)
        icon->SetSprite(item->ShopVariables.gemPrice ? ShopIcons.Gems : ShopIcons.Money);
}

// `available` decides whether the button shows and `equipped` which picture it has. The picture is
// set first, so the button does not appear with the old one.
void ShopManager::ManageEquipButton(bool available, bool equipped) {
    engine::SceneObject* button = Links.EquipButton.Get();
    if (!button) return;
    if (engine::Image* image = button->GetComponent<engine::Image>()) image->SetSprite(equipped ? ShopIcons.Unequip : ShopIcons.Equip);
    button->SetActive(available);
}

// --- the exchange of gems for money ----------------------------------------------------------

void ShopManager::OpenExchangePanel() {
    const GameItem* item = SelectedGameItem();
    if (!item || !PlayerInfoManager::Instance()) return;
    // The exchange yields money only, so it cannot help with an item priced in gems.
    if (item->ShopVariables.gemPrice) {
        OpenGemsPanel();
        return;
    }
    const int32_t shortfall = SalePrice(*item) - PlayerInfoManager::Money();
    if (shortfall <= 0) return;  // nothing to exchange for
    // Rounded up so that the money received covers the whole shortfall. If MoneyPerGem were 100, a
    // shortfall of 250 would give 2.5, so 3 gems for 300 money.
    const int32_t g = int32_t(std::ceil(float(shortfall) / float(MoneyPerGem)));
    // Exchange reads `gems` and `money` later, so they hold the current offer until the next call.
    // They are set even when the player has too few gems and the gems panel opens instead.
    gems = g;
    money = MoneyPerGem * g;
    if (PlayerInfoManager::Gems() < g) {
        OpenGemsPanel();
        return;
    }
    if (engine::Text* t = NeedMoneyText.Get()) t->SetText("To buy this product you need " + std::to_string(shortfall) + " money more");
    if (engine::Text* t = MoneyText.Get()) t->SetText(std::to_string(money));
    if (engine::Text* t = GemText.Get()) t->SetText(std::to_string(gems));
    Show(Links.ExchangePanel, true);
}

void ShopManager::CloseExchangePanel() { Show(Links.ExchangePanel, false); }

// Carries out the offer that OpenExchangePanel worked out; zero gems means there is no offer. The
// player's gems are compared again because they may have changed while the panel was open.
void ShopManager::Exchange() {
    if (!PlayerInfoManager::Instance() || gems <= 0) return;
    if (PlayerInfoManager::Gems() < gems) {
        OpenGemsPanel();
        return;
    }
    GameItemBonus* exchange = ExchangeItem.Get();
    if (!exchange) {
        engine::Log::Error("ShopManager: the store has no exchange item");
        return;
    }
    // One item serves every exchange, so its price and value must be overwritten with the current
    // offer before it goes through the ordinary purchase.
    exchange->ShopVariables.price = gems;
    exchange->BonusValue = money;
    Buy(exchange);
}

// --- dialogs ---------------------------------------------------------------------------------

void ShopManager::OpenDialogPanel(GameItem* item) {
    ShopManager* shop = Instance();
    if (!shop || !item) return;
    // The first panel whose types include the item's type is used, so order matters when two
    // panels accept the same type. If none does, nothing opens.
    for (const engine::Ref<ShopDialogPanel>& each : shop->Links.DialogPanelPrefabs) {
        ShopDialogPanel* panel = each.Get();
        if (!panel) continue;
        bool takes = false;
        for (ItemsTypes type : panel->DialogPanelTypes) takes = takes || type == item->Type;
        if (!takes) continue;
        Show(shop->Links.DialogPanelPlaceholder, true);
        // Set before the panel is activated, so code run by the activation already finds it as the
        // current dialog. The item is filled in last.
        shop->currDialogPanel.Reset(panel);
        panel->Owner().SetActive(true);
        shop->UpdateDialogPanel(item);
        return;
    }
}

void ShopManager::OpenGemsPanel() {
    engine::SceneObject* gemsPanel = BuyGemsPanel.Get();
    if (!gemsPanel) {
        engine::Log::Warning("ShopManager: the store has no gems panel");
        return;
    }
    Show(Links.DialogPanelPlaceholder, true);
    // A gems panel without a ShopDialogPanel leaves this empty. The panel still opens, but the
    // update below then does nothing.
    currDialogPanel.Reset(gemsPanel->GetComponent<ShopDialogPanel>());
    gemsPanel->SetActive(true);
    UpdateDialogPanel(SelectedGameItem());
}

void ShopManager::UpdateDialogPanel(GameItem* item) {
    if (ShopDialogPanel* panel = currDialogPanel.Get()) panel->UpdatePanel(item);
}

// Can be called with no dialog open. The gems panel is hidden separately, because it may be
// showing without being the current dialog panel.
void ShopManager::CloseDialogPanel() {
    if (ShopDialogPanel* panel = currDialogPanel.Get()) panel->Owner().SetActive(false);
    if (engine::SceneObject* gemsPanel = BuyGemsPanel.Get()) gemsPanel->SetActive(false);
    currDialogPanel.Reset();
    Show(Links.DialogPanelPlaceholder, false);
}

// A current panel that is hidden, itself or through a parent, counts as no dialog, so its last
// item is not reported.
GameItem* ShopManager::DialogPanelItem() {
    const ShopManager* shop = Instance();
    const ShopDialogPanel* panel = shop ? shop->currDialogPanel.Get() : nullptr;
    return panel && panel->Owner().ActiveInHierarchy() ? panel->currItem.Get() : nullptr;
}

}  // namespace game
