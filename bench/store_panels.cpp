// Opening an item in the store on a catalogue of 500 weapons: the selection that fills the
// weapon fact panel and stages the item in the preview room (dummy, camera, dressing), beside
// the bare look-ups the store makes for the same item (its button, whether it is bought, can
// be bought and at what price). Both walk the same items in the same order.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchPreferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/ShopManager.h"
#include "game/shell/preview/PreviewManager.h"
#include "game/shell/store/ShopInfoPanelManager.h"

namespace {

// Gives ids 100 to 599, which both benchmarks walk in full before starting again.
constexpr int kItems = 500;

struct StoreWorld {
    // The world is created in the body, after the preferences member exists and before the first
    // Child call, which dereferences the world pointer.
    StoreWorld() : preferences("store-panels-bench-") {
        world = std::make_unique<engine::World>();
        world->CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        engine::SceneObject& shop = world->CreateObject("Shop");
        store = shop.AddComponent<game::ShopManager>();
        shop.AddComponent<game::StuffManager>();
        engine::SceneObject& items = Child(shop, "Items");
        items.AddComponent<game::ItemsManager>();
        // Holds the weapon components apart from the catalogue entries, which hang directly under
        // Items and point to their weapon.
        engine::SceneObject& stock = Child(items, "Stock");
        store->Links.Categories.Reset(&Child(shop, "Categories"));
        store->Links.Elements.Reset(&Child(shop, "Elements"));
        // Id 1 stays clear of the guns' ids, which start at 100. The heading is tied to the
        // category tab and is not added to ids, so it is never selected.
        game::GameItem& heading = Item<game::GameItem>(items, "Weapons", 1);
        heading.ShopVariables.isDivision = true;
        auto& tab = *Child(*store->Links.Categories, "Weapons").AddComponent<game::ShopCategory>();
        tab.GameItem.Reset(&heading);
        engine::SceneObject& list = Child(*store->Links.Elements, "Weapons");
        // Ties the tab to its list. The buttons are nested below it as list, Viewport, Content,
        // button.
        tab.Container.Reset(&list);
        engine::SceneObject& content = Child(Child(list, "Viewport"), "Content");
        for (int i = 0; i < kItems; ++i) {
            auto* weapon = Child(stock, "Gun" + std::to_string(i)).AddComponent<game::RangedWeapon>();
            // Damage cycles through 10 to 99 and the delay through 0.05 to 0.349: gun 89 has
            // damage 99 and gun 90 is back at 10, while gun 300 repeats the delay of gun 0.
            // Neighbouring guns therefore differ, and each selection in the walk has new values to
            // show.
            weapon->Damage = float(10 + i % 90);
            weapon->AttackDelay = 0.05f + 0.001f * float(i % 300);
            auto& item = Item<game::GameItemWeapon>(items, "Gun item " + std::to_string(i), 100 + i);
            item.Weapon.Reset(weapon);
            // Kept in creation order, which is the order in which both benchmarks visit the items.
            ids.push_back(item.ID);
            Child(content, item.Owner().Name()).AddComponent<game::ShopItem>()->GameItem.Reset(&item);
        }
        // The fact panels: the default one and the weapons'.
        engine::SceneObject& info = Child(shop, "Info");
        auto* manager = info.AddComponent<game::ShopInfoPanelManager>();
        // Generic over the panel type, so it returns the pointer type it was given and the weapon
        // panel's own fields stay reachable afterwards. Because that type is a template parameter,
        // the AddComponent calls need the template keyword.
        auto panel = [&](auto* p, const char* name) {
            p->ItemName.Reset(Child(p->Owner(), std::string(name) + "Name").template AddComponent<engine::Text>());
            p->Description.Reset(Child(p->Owner(), std::string(name) + "Words").template AddComponent<engine::Text>());
            return p;
        };
        manager->DefaultInfoPanelPrefab.Reset(panel(Child(info, "Default").AddComponent<game::ShopInfoPanel>(), "Default"));
        auto* weapons = panel(Child(info, "WeaponsPanel").AddComponent<game::ShopInfoPanelWeapons>(), "Weapons");
        // The same type that Item gives to every catalogue entry, so this panel and not the
        // default one matches the guns.
        weapons->Type = game::ItemsTypes::Weapon;
        weapons->DamageSlider.Reset(Child(weapons->Owner(), "Damage").AddComponent<engine::Slider>());
        weapons->AttackSpeedSlider.Reset(Child(weapons->Owner(), "Speed").AddComponent<engine::Slider>());
        weapons->DefenceIgnorenceText.Reset(Child(weapons->Owner(), "Defence").AddComponent<engine::Text>());
        weapons->DamageTypeText.Reset(Child(weapons->Owner(), "DamageType").AddComponent<engine::Text>());
        manager->InfoPanelsPrefabs = {engine::Ref<game::ShopInfoPanel>(weapons)};
        store->Links.InfoPanelManager.Reset(manager);
        // The preview room: a weaponry station with its viewpoint, the dummy and the camera.
        engine::SceneObject& host = world->CreateObject("Preview");
        // The room is wired up while inactive. The manager becomes active only once its positions,
        // dummy, camera and shop object are all assigned.
        host.SetActive(false);
        auto* preview = host.AddComponent<game::PreviewManager>();
        engine::SceneObject& room = Child(host, "Room");
        // Only the weaponry viewpoint and, below, the weaponry dummy position are mapped, as the
        // catalogue holds nothing but weapons. Items of another type would need their own entries
        // in both maps.
        preview->CamPositionsToTransforms = {{game::PreviewCameraPositions::Weaponry, &Child(room, "View").GetTransform()}};
        preview->DummyPositionsToTransforms = {{game::PreviewDummyPositions::Weaponry, &Child(room, "Weaponry").GetTransform()}};
        engine::SceneObject& dummy = Child(room, "Dummy");
        dummy.AddComponent<game::PreviewStuffHelper>();
        dummy.AddComponent<game::PrevewAnimationController>();
        preview->PreviewDummy.Reset(&dummy);
        preview->PreviewCamera.Reset(Child(room, "Camera").AddComponent<engine::Camera>());
        preview->ShopObject.Reset(&room);
        host.SetActive(true);
        // Runs one frame over the finished scene, so first-frame work falls into setup and not
        // into the first timed selection.
        world->Frame(1.f / 60.f);
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // Serves the heading as a plain GameItem and the guns as GameItemWeapon. The price follows
    // from the id: id 100 costs 200 and id 599 costs 699.
    template <class T>
    T& Item(engine::SceneObject& parent, const std::string& name, int32_t id) {
        T& item = *Child(parent, name).AddComponent<T>();
        item.ID = id;
        item.Type = game::ItemsTypes::Weapon;
        item.ShopVariables.Name = name;
        item.ShopVariables.price = 100 + id;
        return item;
    }

    // Must stay declared before the world: members are destroyed in reverse order, so the world
    // and its components go first.
    BenchPreferences preferences;
    std::unique_ptr<engine::World> world;
    game::ShopManager* store = nullptr;
    std::vector<int32_t> ids;
};

// A selection: the purchase area, the fact panel with its bars, the preview staged.
void OpenInfoPanelAndPreview(benchmark::State& state) {
    // Built once, ahead of the loop, so creating the 500 weapons, items and buttons is not timed.
    StoreWorld bench;
    size_t next = 0;
    for (auto _ : state) {
        game::ShopItem* button = nullptr;
        game::ShopCategory* category = nullptr;
        // Fills button and category by reference. The button is used unchecked, which relies on
        // the constructor having made one for every id in the list. This look-up is timed here and
        // in the bare benchmark alike, so it cancels out when the two are compared.
        bench.store->GetShopItem(bench.ids[next], button, category);
        bench.store->SelectItem(button);
        // Steps to another item each time, so no selection repeats the one before it. After index
        // 499 it wraps to 0.
        next = (next + 1) % bench.ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}
// No unit is given, so times are reported in nanoseconds by default.
BENCHMARK(OpenInfoPanelAndPreview);

// The same item looked up as the selection does, without filling or staging anything.
void BareItemLookUps(benchmark::State& state) {
    // A separate scene built the same way, so selections made by the other benchmark leave no
    // state behind here.
    StoreWorld bench;
    size_t next = 0;
    for (auto _ : state) {
        game::ShopItem* button = nullptr;
        game::ShopCategory* category = nullptr;
        bench.store->GetShopItem(bench.ids[next], button, category);
        // The item is reached through its button, as the selection is handed a button and not an
        // item.
        const game::GameItem& item = *button->GameItem.Get();
        // The results of these three queries are not used otherwise; passing them on keeps the
        // compiler from dropping the work.
        benchmark::DoNotOptimize(game::ShopManager::BoughtAlredy(item));
        benchmark::DoNotOptimize(game::ShopManager::ItemAvailableForBuy(item));
        benchmark::DoNotOptimize(game::ShopManager::SalePrice(item));
        next = (next + 1) % bench.ids.size();
    }
    // One item per iteration, as in the selection benchmark, so the two rates can be set side by
    // side.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BareItemLookUps);

}  // namespace
