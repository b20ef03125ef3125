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
#include "game/runtime/SceneInstance.h"

ENGINE_REGISTER_COMPONENT(game::ShopManager, "ShopManager");

namespace game {

namespace {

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
    if (!keys) return true;
    for (size_t i = 0; i < keys->size(); ++i) {
        const int32_t id = (*keys)[i];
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

const int32_t* ShopManager::BoughtItems::Find(int32_t id) const {
    for (const auto& entry : entries)
        if (entry.first == id) return &entry.second;
    return nullptr;
}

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

void ShopManager::OnStart() {
    const engine::Ref<ShopManager> self(this);
    if (ItemsManager* catalogue = ItemsManager::Instance()) catalogue->Init();
    if (!self.Live()) return;
    if (StuffManager* stuff = StuffManager::Instance()) stuff->Init();
    if (!self.Live()) return;
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
}

void ShopManager::OpenDialogPanel(GameItem* item) { dialogItem.Reset(item); }

GameItem* ShopManager::DialogPanelItem() { return dialogItem.Get(); }

void ShopManager::Give(GameItem& item, bool onBuy) {
    if (!loaded) LoadBI();
    const engine::Ref<GameItem> itemRef(&item);
    BoughtItems& table = item.ShopVariables.gemPrice ? boughtItemsGems : boughtItemsCoins;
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
            if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipItem(&item, true);
            UpdateInfo();
        }
        if (GameItem* still = itemRef.Get()) still->OnBuy();
        SaveBI();
    });
    UpdateInfo();
}

bool ShopManager::BoughtAlredy(const GameItem& gameItem) {
    if (!loaded) LoadBI();
    const BoughtItems& table = gameItem.ShopVariables.gemPrice ? boughtItemsGems : boughtItemsCoins;
    return table.Contains(gameItem.ID);
}

int32_t ShopManager::GetBIValue(int32_t ID, bool inGems) {
    if (!loaded) LoadBI();
    const int32_t* value = (inGems ? boughtItemsGems : boughtItemsCoins).Find(ID);
    return value ? *value : 0;
}

void ShopManager::SetBIValue(int32_t ID, int32_t value) {
    if (!loaded) LoadBI();
    boughtItemsCoins.Set(ID, value);
    SaveBI();
}

void ShopManager::DeleteFromBI(int32_t ID, bool fromGems) {
    if (!loaded) LoadBI();
    (fromGems ? boughtItemsGems : boughtItemsCoins).Remove(ID);
    SaveBI();
}

void ShopManager::SaveBI() {
    BaseProfile::StoreTogether([] {
        if (!coinsDamaged) Save(boughtItemsCoins, BoughtItemsKeys, BoughtItemsValues);
        if (!gemsDamaged) Save(boughtItemsGems, GemsBoughtItemsKeys, GemsBoughtItemsValues);
    });
}

void ShopManager::LoadBI() {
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
    coinsDamaged = false;
    if (coinsOnly) return;
    BaseProfile::ClearArray<int32_t>(GemsBoughtItemsKeys);
    gemsDamaged = false;
}

}  // namespace game
