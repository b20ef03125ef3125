/*
 * Sells catalogue items and keeps what the player holds in two static tables of item id and
 * amount, one for gem items and one for coin items. Buy checks the item and the balance, charges,
 * raises the shop events and calls Give, which enters the amount, equips the item where due and
 * saves. Each table is stored as two parallel arrays, and the lookups and changes load both tables
 * first if that has not happened yet. A table whose arrays do not match up is flagged on loading,
 * and SaveBI then leaves its stored arrays alone.
 */
#include "game/shell/ShopManager.h"

#include <optional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/SceneInstance.h"
#include "game/missions/GameEventManager.h"
#include "game/shell/store/SalesManager.h"

ENGINE_REGISTER_COMPONENT(game::ShopManager, "ShopManager");

namespace game {

namespace {

// The arrays are matched by index: holdings of 1 of item 12 and 3 of item 40 become keys 12, 40
// and values 1, 3. Call it inside StoreTogether, as SaveBI does, so that keys are not written
// without their values.
void Save(const ShopManager::BoughtItems& items, const char* keysKey, const char* valuesKey) {
    std::vector<int32_t> keys, values;
    keys.reserve(items.Entries().size());
    values.reserve(items.Entries().size());
    for (const auto& [id, value] : items.Entries()) {
        keys.push_back(id);
        values.push_back(value);
    }
    BaseProfile::StoreArray(keys, keysKey);
    BaseProfile::StoreArray(values, valuesKey);
}

// False when the arrays are damaged (the pairs before the bad one are kept).
bool Load(ShopManager::BoughtItems& items, const char* keysKey, const char* valuesKey) {
    items.Clear();
    const std::optional<std::vector<int32_t>> keys = BaseProfile::ResolveArray<int32_t>(keysKey);
    const std::optional<std::vector<int32_t>> values = BaseProfile::ResolveArray<int32_t>(valuesKey);
    // No key array means an empty table, not a damaged one.
    if (!keys) return true;
    for (size_t i = 0; i < keys->size(); ++i) {
        const int32_t id = (*keys)[i];
        // An entry is bad when its value is absent or its id came earlier. Keys 5, 8, 5 with
        // values 1, 2, 1 keep items 5 and 8 and fail at entry 2. Surplus values at the end are not
        // looked at.
        if (!values || i >= values->size() || items.Contains(id)) {
            engine::Log::Error(std::string("ShopManager: the bought items \"") + keysKey + "\" are damaged at entry " +
                               std::to_string(i) + "; the entries from there on are not read");
            return false;
        }
        items.Set(id, (*values)[i]);
    }
    return true;
}

}  // namespace

// The pointer leads into `entries`, so use it before the next id is added or removed.
const int32_t* ShopManager::BoughtItems::Find(int32_t id) const {
    for (const auto& entry : entries)
        if (entry.first == id) return &entry.second;
    return nullptr;
}

// Replaces the amount of a known id instead of adding a second entry. Ids must stay unique, since
// Load takes a repeated one for damage.
void ShopManager::BoughtItems::Set(int32_t id, int32_t value) {
    for (auto& entry : entries) {
        if (entry.first == id) {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(id, value);
}

void ShopManager::BoughtItems::Remove(int32_t id) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == id) {
            entries.erase(entries.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

ShopManager* ShopManager::Instance() { return FindSceneInstance(instance); }

void ShopManager::OnCreate() {
    instance.Reset(this);
    LoadBI();
}

void ShopManager::OnStart() { Init(); }

void ShopManager::Init() {
    if (inited) return;
    // The init calls below run other components' code, which may destroy this shop. The reference
    // is tested after them, before members are touched again.
    const engine::Ref<ShopManager> self(this);
    instance.Reset(this);
    if (ItemsManager* catalogue = ItemsManager::Instance()) catalogue->Init();
    if (!self.Live()) return;
    if (StuffManager* stuff = StuffManager::Instance()) stuff->Init();
    if (!self.Live()) return;
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
    if (!self.Live()) return;
    if (ShopInfoPanelManager* info = Links.InfoPanelManager.Get()) info->Init();
    LoadBI();
    // Set before the dictionary is filled, so an Init reached from there returns at once.
    inited = true;
    FillShopStuffDictionary();
}

void ShopManager::OnDestroy() {
    // Without this, a shop destroyed while its pause holds would leave the game paused under a
    // token nobody releases. Pauses under other tokens are not touched.
    if (GameplayUtils::IsPausedBy(PauseToken)) GameplayUtils::ResumeGame(PauseToken);
}

void ShopManager::SavePlayerInfo() {
    if (ShowDebug) engine::Log::Info("Saving player info");
    SaveBI();
}

// --- buying ----------------------------------------------------------------------------------

int32_t ShopManager::PriceAfterSale(int32_t price, float salePercent) {
    const float p = float(price);
    // The cast drops the fraction, so the price rounds down: 199 at 15 percent off is 169.15 and
    // costs 169.
    return int32_t(p - (salePercent * p) / 100.f);
}

int32_t ShopManager::SalePrice(const GameItem& item) {
    return PriceAfterSale(item.ShopVariables.price, SalesManager::GetSale(item.ID));
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem& item) {
    // Without the player's record no balance can be read, so nothing counts as affordable.
    if (!PlayerInfoManager::Instance()) return false;
    const int32_t balance = item.ShopVariables.gemPrice ? PlayerInfoManager::Gems() : PlayerInfoManager::Money();
    return balance >= SalePrice(item);
}

bool ShopManager::ItemAvailableForBuy(const GameItem& item) {
    const ShopVariables& shop = item.ShopVariables;
    if (BoughtAlredy(item)) {
        // A MaxAmount of 0 sets no limit on buying again, and 1 allows a single purchase. From 2
        // up, the held amount decides.
        if (shop.MaxAmount != 0) {
            if (shop.MaxAmount < 2) return false;
            // Widened to 64 bits, so adding a stack to a holding near the 32-bit top does not
            // overflow.
            const int64_t held = GetBIValue(item.ID, shop.gemPrice);
            if (held + shop.PerStackAmount >= shop.MaxAmount) return false;
        }
    } else {
        if (!PlayerInfoManager::Instance()) return false;
        // The level and VIP demands apply to an item not yet held; buying more of a held one skips
        // them.
        if (shop.playerLvl > PlayerInfoManager::Level() || shop.VipLvl > PlayerInfoManager::VipLevel()) return false;
    }
    return item.CanBeBought();
}

bool ShopManager::ItemAvailableForEquip(const GameItem& item) {
    // Items with InstantEquip are put on by Give, so they are not offered for equipping by hand.
    return BoughtAlredy(item) && !item.ShopVariables.InstantEquip && item.CanBeEquiped();
}

GameItem* ShopManager::SelectedGameItem() const {
    const ShopItem* item = currentItem.Get();
    return item ? item->GameItem.Get() : nullptr;
}

void ShopManager::Buy(GameItem* item) {
    if (!item) item = SelectedGameItem();
    if (!item) return;
    if (ShowDebug) engine::Log::Info("try buy item " + item->Owner().Name());
    // The price shown is the price checked and charged; nothing is charged that cannot be
    // paid or granted.
    if (!ItemAvailableForBuy(*item)) {
        engine::Log::Warning("ShopManager: \"" + item->Owner().Name() + "\" cannot be bought now; nothing is charged");
        return;
    }
    if (!EnoughMoneyToBuyItem(*item)) {
        engine::Log::Warning("ShopManager: the balance does not cover \"" + item->Owner().Name() + "\"; nothing is charged");
        return;
    }
    const int32_t price = SalePrice(*item);
    // Event handlers may destroy the item, so after the charge it is reached only through this
    // reference.
    const engine::Ref<GameItem> itemRef(item);
    // The charge and the grant are one write: a process killed meanwhile leaves both or neither.
    BaseProfile::StoreTogether([&] {
        if (item->ShopVariables.gemPrice) {
            PlayerInfoManager::SetGems(PlayerInfoManager::Gems() - price);
        } else {
            PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - price);
            // The lifetime total is kept as the store always kept it: falling by each purchase.
            PlayerInfoManager::Checked().AddSpendMoney(-price);
        }
        // The events come before Give, so during them the tables do not yet hold this purchase:
        // for a first purchase BoughtAlredy still answers false.
        if (GameEventManager::GameEvent* events = GameEventManager::GameEventOrLog()) {
            events->GetShopEvent();
            if (GameItem* still = itemRef.Get()) events->BuyItemEvent(still);
        }
        if (GameItem* still = itemRef.Get()) Give(*still, true);
    });
}

void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (!item) item = SelectedGameItem();
    if (!item) return;
    if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipItem(item, equipOnly);
    UpdateInfo();
}

void ShopManager::Give(GameItem& item, bool onBuy) {
    // The stored holdings must be in memory first, or the save below would write a table holding
    // little more than this item over them.
    if (!loaded) LoadBI();
    const engine::Ref<GameItem> itemRef(&item);
    BoughtItems& table = item.ShopVariables.gemPrice ? boughtItemsGems : boughtItemsCoins;
    // A repeat adds one stack to the amount: 20 held and a stack of 10 make 30. With a MaxAmount
    // of 1, a repeat returns at once, with no equipping, OnBuy or save.
    if (const int32_t* held = table.Find(item.ID)) {
        if (item.ShopVariables.MaxAmount == 1) return;
        // Held at the 32-bit top rather than wrapping.
        table.Set(item.ID, PlayerInfoManager::AddSaturated(*held, item.ShopVariables.PerStackAmount));
    } else {
        table.Set(item.ID, item.ShopVariables.PerStackAmount);
    }
    // One write: the loadout it is equipped into, what its OnBuy stores (a power-up's timers)
    // and the tables reach the file together, so a process killed meanwhile never leaves an
    // item worn or timed that the tables do not hold.
    BaseProfile::StoreTogether([&] {
        if (item.ShopVariables.InstantEquip || StuffManager::CanEquipInstantly(&item, onBuy)) {
            // The shop is looked up here and again for the save, because equipping and OnBuy may
            // change the scene. With no shop the item goes straight to StuffManager.
            ShopManager* shop = Instance();
            if (shop) shop->Equip(&item, true);
            else if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipItem(&item, true);
        }
        if (GameItem* still = itemRef.Get()) still->OnBuy();
        // Saved after OnBuy, so changes it makes to the tables are included.
        if (ShopManager* shop = Instance()) shop->SavePlayerInfo();
        else SaveBI();
    });
    UpdateInfo();
}

bool ShopManager::BoughtAlredy(const GameItem& gameItem) {
    if (!loaded) LoadBI();
    // Only the table of the item's present currency is searched; a holding entered under the other
    // one is not seen.
    const BoughtItems& table = gameItem.ShopVariables.gemPrice ? boughtItemsGems : boughtItemsCoins;
    return table.Contains(gameItem.ID);
}

bool ShopManager::BoughtAlredy(int32_t gameItemID) {
    const ItemsManager* catalogue = ItemsManager::Instance();
    const GameItem* item = catalogue ? catalogue->GetItem(gameItemID) : nullptr;
    // An id the catalogue does not know, or no catalogue at all, reads as not bought.
    return item && BoughtAlredy(*item);
}

int32_t ShopManager::GetBIValue(int32_t ID, bool inGems) {
    if (!loaded) LoadBI();
    const int32_t* value = (inGems ? boughtItemsGems : boughtItemsCoins).Find(ID);
    // An item not held gives 0, the same as one held with amount 0; BoughtAlredy tells them apart.
    return value ? *value : 0;
}

void ShopManager::SetBIValue(int32_t ID, int32_t value) {
    if (!loaded) LoadBI();
    // The value replaces the held amount rather than adding to it, and it goes to the coin table
    // whatever the item's currency.
    boughtItemsCoins.Set(ID, value);
    SaveBI();
}

void ShopManager::DeleteFromBI(int32_t ID, bool fromGems) {
    if (!loaded) LoadBI();
    (fromGems ? boughtItemsGems : boughtItemsCoins).Remove(ID);
    SaveBI();
}

void ShopManager::SaveBI() {
    // Give reaches this from inside its own StoreTogether, and Buy wraps that in another, so
    // StoreTogether must allow nesting.
    BaseProfile::StoreTogether([] {
        // Each table has its own flag, so damage to one currency does not stop the other from
        // being saved.
        if (!coinsDamaged) Save(boughtItemsCoins, BoughtItemsKeys, BoughtItemsValues);
        if (!gemsDamaged) Save(boughtItemsGems, GemsBoughtItemsKeys, GemsBoughtItemsValues);
    });
}

void ShopManager::LoadBI() {
    // Set even when an array turns out damaged, so the lookups do not reload and log the error
    // again each time.
    loaded = true;
    coinsDamaged = !Load(boughtItemsCoins, BoughtItemsKeys, BoughtItemsValues);
    gemsDamaged = !Load(boughtItemsGems, GemsBoughtItemsKeys, GemsBoughtItemsValues);
    if (coinsDamaged || gemsDamaged)
        engine::Log::Error(std::string("ShopManager: the damaged bought items of ") +
                           (coinsDamaged && gemsDamaged ? "both currencies are" : coinsDamaged ? "money are" : "gems are") +
                           " kept in the store as they are; this run does not save them");
}

void ShopManager::ClearBI(bool coinsOnly) {
    // A damaged record cleared on purpose is no longer kept from being written.
    BaseProfile::ClearArray<int32_t>(BoughtItemsKeys);
    // Memory is emptied along with the store, or the next SaveBI would write the old holdings
    // back.
    boughtItemsCoins.Clear();
    coinsDamaged = false;
    // With coinsOnly the gem table and its damage flag stay as they were.
    if (coinsOnly) return;
    BaseProfile::ClearArray<int32_t>(GemsBoughtItemsKeys);
    boughtItemsGems.Clear();
    gemsDamaged = false;
}

}  // namespace game
