// What the store costs: opening its screen on a catalogue of 500 items in five categories
// (the first list shown, the first item selected and its purchase area filled) beside the same
// switches and texts set directly; and one purchase with its save (the charge, the bought-item
// tables and the balance in one write) beside the same values written straight to the store.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/ShopManager.h"

#include "BenchPreferences.h"

namespace {

constexpr int kCategories = 5;
constexpr int kPerCategory = 100;

struct Store {
    BenchPreferences folder{"store-bench-"};
    engine::World world;
    game::ShopManager* shop = nullptr;
    engine::SceneObject* items = nullptr;
    std::vector<game::GameItem*> catalogue;

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    game::GameItem& Item(const std::string& name, int32_t id) {
        game::GameItem& item = *Child(*items, name).AddComponent<game::GameItem>();
        item.ID = id;
        item.Type = game::ItemsTypes::PatronContainer;
        item.ShopVariables.Name = name;
        item.ShopVariables.price = 1;
        item.ShopVariables.MaxAmount = 0;
        return item;
    }

    Store() {
        world.CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        engine::SceneObject& root = world.CreateObject("Shop");
        shop = root.AddComponent<game::ShopManager>();
        items = &Child(root, "Items");
        items->AddComponent<game::ItemsManager>();
        engine::SceneObject& screen = Child(root, "Screen");
        shop->Links.Categories.Reset(&Child(screen, "Categories"));
        shop->Links.Elements.Reset(&Child(screen, "Elements"));
        shop->Links.Price.Reset(Child(screen, "Price").AddComponent<engine::Text>());
        shop->Links.BuyPanel.Reset(&Child(screen, "BuyPanel"));
        shop->Links.BuyButton.Reset(&Child(screen, "BuyButton"));
        shop->Links.OpenExchangePanelButton.Reset(&Child(screen, "ExchangeButton"));
        for (int c = 0; c < kCategories; ++c) {
            const std::string name = "Category " + std::to_string(c);
            game::GameItem& heading = Item(name, 100000 + c);
            heading.ShopVariables.isDivision = true;
            auto* tab = Child(*shop->Links.Categories, name).AddComponent<game::ShopCategory>();
            tab->GameItem.Reset(&heading);
            engine::SceneObject& list = Child(*shop->Links.Elements, name);
            tab->Container.Reset(&list);
            engine::SceneObject& content = Child(Child(list, "Viewport"), "Content");
            for (int i = 0; i < kPerCategory; ++i) {
                game::GameItem& item = Item(name + " item " + std::to_string(i), 1 + c * kPerCategory + i);
                catalogue.push_back(&item);
                Child(content, item.ShopVariables.Name).AddComponent<game::ShopItem>()->GameItem.Reset(&item);
            }
        }
        world.Frame(1.f / 60.f);
        game::PlayerInfoManager::SetMoney(game::PlayerInfoManager::MoneyMaxValue);
    }
};

void BM_OpenStoreScreen(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        store.shop->Enable();
        store.shop->Disable();
    }
}
BENCHMARK(BM_OpenStoreScreen)->Unit(benchmark::kMicrosecond);

// The same first list shown, the others hidden, and the purchase area's switches and price.
void BM_BareScreenRefresh(benchmark::State& state) {
    Store store;
    game::ShopManager& shop = *store.shop;
    for (auto _ : state) {
        const engine::Transform& tabs = shop.Links.Categories->GetTransform();
        for (int c = 0; c < tabs.ChildCount(); ++c)
            tabs.Child(c)->Owner().GetComponent<game::ShopCategory>()->Container->SetActive(c == 0);
        shop.Links.BuyPanel->SetActive(true);
        shop.Links.BuyButton->SetActive(true);
        shop.Links.OpenExchangePanelButton->SetActive(false);
        shop.Links.Price->SetText(std::to_string(store.catalogue[0]->ShopVariables.price));
        benchmark::DoNotOptimize(shop.Links.Price.Get());
    }
}
BENCHMARK(BM_BareScreenRefresh)->Unit(benchmark::kMicrosecond);

void BM_PurchaseWithSave(benchmark::State& state) {
    Store store;
    game::GameItem& item = *store.catalogue[0];
    game::ShopManager::Give(item, false);  // held, so each purchase stacks on the same entry
    for (auto _ : state) {
        store.shop->Buy(&item);
        if (game::PlayerInfoManager::Money() < 1000) game::PlayerInfoManager::SetMoney(game::PlayerInfoManager::MoneyMaxValue);
    }
}
BENCHMARK(BM_PurchaseWithSave)->Unit(benchmark::kMicrosecond);

// The purchase's values written straight to the store in one write: the balance and the four
// arrays of the bought items.
void BM_BareStoreWrites(benchmark::State& state) {
    Store store;
    game::GameItem& item = *store.catalogue[0];
    game::ShopManager::Give(item, false);
    int32_t money = game::PlayerInfoManager::MoneyMaxValue, held = 1;
    for (auto _ : state) {
        --money;
        ++held;
        game::BaseProfile::StoreTogether([&] {
            game::BaseProfile::StoreValue<int32_t>(money, "MoneyPlayerInfo");
            game::BaseProfile::StoreArray(std::vector<int32_t>{item.ID}, game::ShopManager::BoughtItemsKeys);
            game::BaseProfile::StoreArray(std::vector<int32_t>{held}, game::ShopManager::BoughtItemsValues);
            game::BaseProfile::StoreArray(std::vector<int32_t>{}, game::ShopManager::GemsBoughtItemsKeys);
            game::BaseProfile::StoreArray(std::vector<int32_t>{}, game::ShopManager::GemsBoughtItemsValues);
        });
    }
}
BENCHMARK(BM_BareStoreWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

