/*
 * Chooses which shop items are discounted each day and answers what discount an item has. Init
 * loads the day of the last draw, then UpdateSales either draws a new set or restores the saved
 * one, and the existing shop buttons are told to check their badges. A draw picks distinct
 * eligible items, gives each a percentage from SalesValues and stores the set together with its
 * day. The lookups read only currentSales, so before Init has run they know nothing of the saved
 * sales.
 */
#include "game/shell/store/SalesManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SceneInstance.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::SalesManager, "SalesManager");

namespace game {

SalesManager* SalesManager::Instance() { return FindSceneInstance(instance); }

void SalesManager::OnCreate() { instance.Reset(this); }

void SalesManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear its successor's reference.
    if (instance.Get() == this) instance.Reset();
}

float SalesManager::GetSale(int32_t itemID) {
    const auto found = currentSales.find(itemID);
    return found == currentSales.end() ? 0.f : float(found->second);
}

int32_t SalesManager::GetSale(int32_t itemID, engine::SpritePtr& sprite) {
    const auto found = currentSales.find(itemID);
    const int32_t percent = found == currentSales.end() ? 0 : found->second;
    // 30 percent takes badge 2, 20 takes badge 1 and everything else badge 0, including an item
    // that is not on sale. The returned percentage, not the sprite, therefore tells whether there
    // is a sale.
    const size_t badge = percent == 30 ? 2 : percent == 20 ? 1 : 0;
    sprite = nullptr;
    SalesManager* sales = Instance();
    // Without a manager the percentage is still returned, and the sprite has already been set to
    // null, so the caller's old picture does not linger.
    if (!sales) return percent;
    if (badge < sales->SalesSprites.size()) sprite = sales->SalesSprites[badge];
    if (!sprite && percent >= 1)
        engine::Log::Warning("SalesManager: no sale badge " + std::to_string(badge) + " for " + std::to_string(percent) +
                             " % (SalesSprites holds " + std::to_string(sales->SalesSprites.size()) + ")");
    return percent;
}

void SalesManager::SetSale(int32_t ID, float percent) {
    // Zero or less removes the entry, and fractions are cut off, so 12.7 becomes 12. The change is
    // made in memory and not written to the save here.
    if (percent <= 0.f) currentSales.erase(ID);
    else currentSales[ID] = int32_t(percent);
}

void SalesManager::ClearSales() { currentSales.clear(); }

void SalesManager::Init() {
    if (inited) return;
    const engine::Ref<SalesManager> self(this);
    instance.Reset(this);
    // On a first start this member stays 0 although today's date is stored just below, and it is
    // this 0 that makes UpdateSales draw.
    lastSalesUpdateTime = BaseProfile::ResolveValue<int64_t>(SalesUpdateTimeKey, 0);
    // The very first start: the day is written now, and the sales are drawn at once.
    if (lastSalesUpdateTime == 0) BaseProfile::StoreValue<int64_t>(TimeManager::Today(), SalesUpdateTimeKey);
    UpdateSales();
    // Set before the buttons are refreshed, so that a call of Init from within that refresh would
    // return at once.
    inited = true;
    // Buttons made before today's sales were known show their badges now.
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    // The references are copied out first, because CheckSale might change the shop's lists while
    // they are being walked.
    std::vector<engine::Ref<ShopItem>> buttons;
    for (const ShopManager::TypeCategories& type : shop->ShopStuff)
        for (const ShopManager::CategoryItems& category : type.categories)
            buttons.insert(buttons.end(), category.items.begin(), category.items.end());
    for (const engine::Ref<ShopItem>& each : buttons) {
        if (ShopItem* button = each.Get()) button->CheckSale();
        if (!self.Get()) return;
    }
}

void SalesManager::UpdateSales() {
    // The time is read once for both the comparison and the date of the draw, so midnight passing
    // in between cannot make them disagree.
    const int64_t now = TimeManager::Now();
    if (TimeManager::AnotherDay(lastSalesUpdateTime, now)) {
        DrawSales(TimeManager::LocalMidnight(now));
    } else {
        // On the same day the saved set comes back unchanged, which keeps a restart from giving
        // new discounts. With nothing saved it is empty.
        currentSales = BaseProfile::ResolveValue<std::map<int32_t, int32_t>>(CurrentSalesKey, {});
    }
    if (!DebugLog) return;
    const ItemsManager* catalogue = ItemsManager::Instance();
    for (const auto& [id, percent] : currentSales) {
        const GameItem* item = catalogue ? catalogue->GetItem(id) : nullptr;
        engine::Log::Info(std::to_string(percent) + " sale for item " + (item ? item->ShopVariables.Name : std::to_string(id)));
    }
}

bool SalesManager::Eligible(const GameItem& item) {
    const ShopVariables& shop = item.ShopVariables;
    // A price of 0 leaves nothing to discount, and an item already owned would waste one of the
    // day's places.
    return !shop.isDivision && !shop.HideInShop && shop.price != 0 && !ShopManager::BoughtAlredy(item);
}

void SalesManager::DrawSales(int64_t today) {
    currentSales.clear();
    // The first catalogue entry never goes on sale. Drawing among the eligible items (rather
    // than drawing positions until enough are found) ends also when fewer are left than the
    // day asks for, as late in the game when nearly everything is owned.
    std::vector<int32_t> eligible;
    if (const ItemsManager* catalogue = ItemsManager::Instance()) {
        bool first = true;
        for (const auto& [id, entry] : catalogue->Items) {
            const GameItem* item = entry.Get();
            if (!first && item && Eligible(*item)) eligible.push_back(id);
            // Cleared even after a null entry, so the first place in the catalogue is what is left
            // out, not the first usable item.
            first = false;
        }
    }
    if (SalesValues.empty()) {
        engine::Log::Warning("SalesManager: SalesValues is empty; nothing goes on sale today");
        eligible.clear();
    }
    const int32_t wanted = SalesCount < 0 ? 0 : SalesCount;
    if (int32_t(eligible.size()) < wanted && !SalesValues.empty())
        engine::Log::Info("SalesManager: only " + std::to_string(eligible.size()) + " of " + std::to_string(wanted) +
                          " items can go on sale today");
    for (int32_t i = 0; i < wanted && !eligible.empty(); ++i) {
        // Both draws use the result directly as an index, so they rely on Range excluding its
        // upper bound.
        const size_t pick = size_t(engine::Random::Range(0, int(eligible.size())));
        const int32_t percent = SalesValues[size_t(engine::Random::Range(0, int(SalesValues.size())))];
        currentSales[eligible[pick]] = percent;
        // Removing the pick keeps an item from being drawn twice. With 5 wanted and 3 eligible,
        // the list runs empty after three passes and the loop ends.
        eligible.erase(eligible.begin() + std::ptrdiff_t(pick));
    }
    // An empty draw is stored too, so the day counts as drawn and a restart does not try again.
    // Set and date go in one block because an old set under a new date would pass for today's.
    BaseProfile::StoreTogether([&] {
        BaseProfile::StoreValue(currentSales, CurrentSalesKey);
        lastSalesUpdateTime = today;
        BaseProfile::StoreValue<int64_t>(lastSalesUpdateTime, SalesUpdateTimeKey);
    });
}

}  // namespace game
