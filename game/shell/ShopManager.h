#pragma once
// The store: the game-scene screen on which the player browses the catalogue by category, buys
// items for money or gems at their sale price, equips them and swaps gems for money when short;
// and the owner of the record of every item the player was credited with (bought, rewarded,
// found or granted), kept per currency as four stored integer arrays: "BoughtItemsKeys" and
// "BoughtItemsValues" (money), "GemsBoughtItemsKeys" and "GemsBoughtItemsValues" (gems), entry i
// of a values array belonging to entry i of its keys array. The value is the amount held (the
// hero's reserve of an ammunition item, for one). The tables live for the process and are read
// again when a store is created. Every grant goes through Give.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/ItemsTypes.h"
#include "game/shell/store/ShopDialogPanel.h"
#include "game/shell/store/ShopElement.h"
#include "game/shell/store/ShopInfoPanelManager.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameItem;

// The pictures and colours of the store's screen.
struct ShopIcons {
    engine::SpritePtr Money;
    engine::SpritePtr Gems;
    engine::SpritePtr Equip;
    engine::SpritePtr Unequip;
    // A loadout slot that must be bought first.
    engine::SpritePtr LockedSlotSprite;
    engine::SpritePtr ShopButtonOff;
    engine::SpritePtr ShopCategoryOn;
    engine::SpritePtr ShopCategoryOff;
    engine::SpritePtr ShopItemOn;
    engine::Color AvailablePriceColor = engine::Color::white;
    engine::Color NotAvailablePriceColor = engine::Color::red;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Money", &ShopIcons::Money);
        v.Field("Gems", &ShopIcons::Gems);
        v.Field("Equip", &ShopIcons::Equip);
        v.Field("Unequip", &ShopIcons::Unequip);
        v.Field("LockedSlotSprite", &ShopIcons::LockedSlotSprite);
        v.Field("ShopButtonOff", &ShopIcons::ShopButtonOff);
        v.Field("ShopCategoryOn", &ShopIcons::ShopCategoryOn);
        v.Field("ShopCategoryOff", &ShopIcons::ShopCategoryOff);
        v.Field("ShopItemOn", &ShopIcons::ShopItemOn);
        v.Field("AvailablePriceColor", &ShopIcons::AvailablePriceColor);
        v.Field("NotAvailablePriceColor", &ShopIcons::NotAvailablePriceColor);
    }
};

// The store screen's interface objects.
struct ShopLinks {
    // Its children are the category tabs; active exactly while the store is showing.
    engine::Ref<engine::SceneObject> Categories;
    // Its children are the item lists.
    engine::Ref<engine::SceneObject> Elements;
    engine::Ref<ShopInfoPanelManager> InfoPanelManager;
    engine::Ref<engine::Image> PriceIcon;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::SceneObject> BuyPanel;
    engine::Ref<engine::SceneObject> ExchangePanel;
    engine::Ref<engine::SceneObject> EquipButton;
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::SceneObject> OpenExchangePanelButton;
    // The dialogs' parent, shown while one is open.
    engine::Ref<engine::SceneObject> DialogPanelPlaceholder;
    std::vector<engine::Ref<ShopDialogPanel>> DialogPanelPrefabs;
    engine::Ref<engine::Image> Background;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Categories", &ShopLinks::Categories);
        v.Field("Elements", &ShopLinks::Elements);
        v.Field("InfoPanelManager", &ShopLinks::InfoPanelManager);
        v.Field("PriceIcon", &ShopLinks::PriceIcon);
        v.Field("Price", &ShopLinks::Price);
        v.Field("BuyPanel", &ShopLinks::BuyPanel);
        v.Field("ExchangePanel", &ShopLinks::ExchangePanel);
        v.Field("EquipButton", &ShopLinks::EquipButton);
        v.Field("BuyButton", &ShopLinks::BuyButton);
        v.Field("OpenExchangePanelButton", &ShopLinks::OpenExchangePanelButton);
        v.Field("DialogPanelPlaceholder", &ShopLinks::DialogPanelPlaceholder);
        v.Field("DialogPanelPrefabs", &ShopLinks::DialogPanelPrefabs);
        v.Field("Background", &ShopLinks::Background);
    }
};

class ShopManager : public engine::Component {
public:
    static constexpr const char* BoughtItemsKeys = "BoughtItemsKeys";
    static constexpr const char* BoughtItemsValues = "BoughtItemsValues";
    static constexpr const char* GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
    static constexpr const char* GemsBoughtItemsValues = "GemsBoughtItemsValues";
    // The store screen's pause token.
    static constexpr const char* PauseToken = "Shop";
    // Money one gem buys in the exchange.
    static constexpr int32_t MoneyPerGem = 100;

    using ShopOpened = engine::Event<>;
    using ShopClosed = engine::Event<>;

    // Item ID to amount held, in the order the items were first credited.
    class BoughtItems {
    public:
        const int32_t* Find(int32_t id) const;
        bool Contains(int32_t id) const { return Find(id) != nullptr; }
        // Sets the value, adding the item at the end when it is new.
        void Set(int32_t id, int32_t value);
        void Remove(int32_t id);
        void Clear() { entries.clear(); }
        const std::vector<std::pair<int32_t, int32_t>>& Entries() const { return entries; }

    private:
        std::vector<std::pair<int32_t, int32_t>> entries;
    };

    // The store's view of the catalogue: item type, then its categories, each with its item
    // buttons, all in the order the screen lists them.
    struct CategoryItems {
        engine::Ref<ShopCategory> category;
        std::vector<engine::Ref<ShopItem>> items;
    };
    struct TypeCategories {
        ItemsTypes type = ItemsTypes::None;
        std::vector<CategoryItems> categories;
    };

    bool ShowDebug = false;
    ShopLinks Links;
    game::ShopIcons ShopIcons;
    engine::Ref<engine::SceneObject> GameItemsHierarhy;
    // The dialog that offers free gems.
    engine::Ref<engine::SceneObject> BuyGemsPanel;
    engine::Ref<ShopCategory> activeCategory;
    engine::Ref<ShopItem> currentItem;
    ShopOpened ShopOpeningEvent;
    ShopClosed ShopCloseningEvent;
    // The exchange panel's shortfall sentence, money to receive and gems to pay.
    engine::Ref<engine::Text> NeedMoneyText;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Text> GemText;
    // The gem-priced money bonus that carries an exchange.
    engine::Ref<GameItemBonus> ExchangeItem;
    bool inited = false;
    // The selected item is shown applied to the dummy.
    bool selected = false;
    engine::Ref<ShopDialogPanel> currDialogPanel;
    std::vector<TypeCategories> ShopStuff;
    // What the pending exchange costs and gives.
    int32_t gems = 0;
    int32_t money = 0;

    static BoughtItems& BoughtItemsCoins() { return boughtItemsCoins; }
    static BoughtItems& BoughtItemsGems() { return boughtItemsGems; }

    // The scene's store, found on first use; null without one.
    static ShopManager* Instance();
    // The store screen is showing (its category tabs are shown in the scene).
    static bool IsOpen();

    // --- prices
    // The item's price after today's sale, truncated toward zero: the price the store shows,
    // checks the balance against and charges (the list price when not on sale).
    static int32_t SalePrice(const GameItem& item);
    // The list price less `salePercent` percent, in single precision, truncated toward zero.
    static int32_t PriceAfterSale(int32_t price, float salePercent);
    // The balance of the item's currency covers its sale price.
    static bool EnoughMoneyToBuyItem(const GameItem& item);
    // Whether the item may be bought now: a single item held already may not, a stack may while
    // the held amount plus a stack stays below MaxAmount (0: no limit), a new item needs the
    // player's level and VIP level; then the item's own say.
    static bool ItemAvailableForBuy(const GameItem& item);
    // Held, not equipped at once on purchase, and equippable.
    static bool ItemAvailableForEquip(const GameItem& item);

    // --- the catalogue view
    std::vector<ShopCategory*> GetShopCategores() const;
    bool GetShopItem(int32_t id, ShopItem*& item, ShopCategory*& category) const;
    // The first item of the type, category by category in list order, of kind T and described
    // by the parameters; none (and both outputs none) when there is none, the type included.
    template <class T>
    T* GetShopItemByType(ItemsTypes itemType, std::span<const std::any> parametrs, ShopCategory*& category, ShopItem*& item) const;
    template <class T>
    T* GetShopItemByType(ItemsTypes itemType, std::span<const std::any> parametrs) const {
        ShopCategory* category = nullptr;
        ShopItem* item = nullptr;
        return GetShopItemByType<T>(itemType, parametrs, category, item);
    }
    ShopCategory* GetFirstCategory() const;
    ShopItem* GetFirstItemInCategory(const ShopCategory* category) const;

    // --- the screen
    // The store opens (pausing play and hiding the map) on its first category and item.
    void Enable();
    // The store closes: play resumes, the map comes back.
    void Disable();
    void ChangeCategory(ShopCategory* category);
    void SelectItem(ShopItem* item);
    void JumpToMoneyCategory();
    // Refreshes the purchase area for the selected item; nothing without a store or selection.
    static void UpdateInfo();

    // --- buying and crediting
    // Buys the item (none: the selected one) at its sale price: refused, with a log line, when
    // it is not available or the balance does not cover it. The charge, the events' saves and
    // the grant reach the store in one write.
    void Buy() { Buy(nullptr); }
    void Buy(GameItem* item);
    // Credits the item (a new entry starts at PerStackAmount, an existing one grows by it; an
    // item already held whose MaxAmount is 1 is left as it is, and nothing further happens);
    // equips it at once when it says so or equipping allows it, runs its OnBuy and saves the
    // tables. All it stores reaches the file in one write.
    static void Give(GameItem& item, bool onBuy);
    void Equip() { Equip(nullptr, false); }
    void Equip(GameItem* item, bool equipOnly);
    // Whether the item is in the table of its currency (gems when its price is in gems).
    static bool BoughtAlredy(const GameItem& gameItem);
    static bool BoughtAlredy(int32_t gameItemID);

    // --- exchange and dialogs
    void OpenExchangePanel();
    void CloseExchangePanel();
    void Exchange();
    void OpenGemsPanel();
    void CloseGemsPanel() { CloseDialogPanel(); }
    // The first dialog whose kinds include the item's kind opens over the store; nothing when
    // there is no store or no such dialog.
    static void OpenDialogPanel(GameItem* item);
    void UpdateDialogPanel(GameItem* item);
    void CloseDialogPanel();
    // The item of the open dialog, or null.
    static GameItem* DialogPanelItem();

    // --- the bought-item values
    // The amount held of the item in the gem or the money table; 0 when absent. The tables
    // are read from the store first when they have not been yet.
    static int32_t GetBIValue(int32_t ID, bool inGems);
    // Sets (or adds) the value in the money table, then saves the tables (read first when they
    // have not been yet, so the stored purchases are never written over).
    static void SetBIValue(int32_t ID, int32_t value);
    // Removes the item from the chosen table, then saves the tables (read first likewise).
    static void DeleteFromBI(int32_t ID, bool fromGems);
    // The four arrays, written together; a table that did not read whole is not written, so
    // its stored record is never replaced by what could be read of it.
    static void SaveBI();
    // Both tables afresh from the four arrays, each currency on its own. A values array
    // shorter than its keys, or a repeated key, is damaged: reading that table stops at the
    // first bad pair with an error, keeping the pairs before it.
    static void LoadBI();
    // Clears the stored money keys array and, unless `coinsOnly`, the gem keys array, and the
    // same tables in memory. The values arrays stay in the store: without their keys they are
    // never paired again.
    static void ClearBI(bool coinsOnly);
    void SavePlayerInfo();

    // Registers the store and reads the tables.
    void OnCreate() override;
    // The rest of the start: the catalogue, the saved loadout equipped, the ability slots
    // filled from it and switched on, the info panel, then the store's view of its screen.
    void OnStart() override;
    // A store going away with its screen open gives back its pause.
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShowDebug", &ShopManager::ShowDebug);
        v.Field("Links", &ShopManager::Links);
        v.Field("ShopIcons", &ShopManager::ShopIcons);
        v.Field("GameItemsHierarhy", &ShopManager::GameItemsHierarhy);
        v.Field("BuyGemsPanel", &ShopManager::BuyGemsPanel);
        v.Field("NeedMoneyText", &ShopManager::NeedMoneyText);
        v.Field("MoneyText", &ShopManager::MoneyText);
        v.Field("GemText", &ShopManager::GemText);
        v.Field("ExchangeItem", &ShopManager::ExchangeItem);
        v.Method("Enable", &ShopManager::Enable);
        v.Method("Disable", &ShopManager::Disable);
        v.Method("Buy", static_cast<void (ShopManager::*)()>(&ShopManager::Buy));
        v.Method("Equip", static_cast<void (ShopManager::*)()>(&ShopManager::Equip));
        v.Method("JumpToMoneyCategory", &ShopManager::JumpToMoneyCategory);
        v.Method("OpenExchangePanel", &ShopManager::OpenExchangePanel);
        v.Method("CloseExchangePanel", &ShopManager::CloseExchangePanel);
        v.Method("Exchange", &ShopManager::Exchange);
        v.Method("OpenGemsPanel", &ShopManager::OpenGemsPanel);
        v.Method("CloseGemsPanel", &ShopManager::CloseGemsPanel);
        v.Method("CloseDialogPanel", &ShopManager::CloseDialogPanel);
    }

private:
    void Init();
    void FillShopStuffDictionary();
    void Refresh();
    void ManageBuyPanel(bool available, bool enoughMoney);
    void ManageEquipButton(bool available, bool equipped);
    GameItem* SelectedGameItem() const;

    static inline BoughtItems boughtItemsCoins;
    static inline BoughtItems boughtItemsGems;
    static inline bool loaded = false;
    static inline bool coinsDamaged = false, gemsDamaged = false;  // the table did not read whole
    static inline engine::Ref<ShopManager> instance;
};

template <class T>
T* ShopManager::GetShopItemByType(ItemsTypes itemType, std::span<const std::any> parametrs, ShopCategory*& category,
                                  ShopItem*& item) const {
    category = nullptr;
    item = nullptr;
    for (const TypeCategories& type : ShopStuff) {
        if (type.type != itemType) continue;
        for (const CategoryItems& each : type.categories) {
            for (const engine::Ref<ShopItem>& button : each.items) {
                ShopItem* shopItem = button.Get();
                T* found = shopItem ? dynamic_cast<T*>(shopItem->GameItem.Get()) : nullptr;
                if (!found || !found->SameParametrWithOther(parametrs)) continue;
                category = each.category.Get();
                item = shopItem;
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace game
