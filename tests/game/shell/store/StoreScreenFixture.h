/*
 * Builds the smallest store its panels can run in and offers helpers to fill it. SetUp empties the
 * static purchases and sales, makes the player's values, then the shop tree. A derived fixture
 * calls that SetUp first, creates items with Item, and passes them to Category, which makes a tab,
 * its list and the buttons; Button then finds a button by item ID. Objects belong to the world, so
 * the pointers kept here are borrowed.
 */
#pragma once
// A store in a bare world for the tests of its panels: the manager with its catalogue under
// "Shop/Items", category tabs and lists built from lists of items, and the player's values.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/SalesManager.h"
#include "tests/game/progress/ProgressTest.h"

namespace store_test {

class StoreScreenTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        game::SalesManager::ClearSales();
        // Purchases are static and would carry over from the test before.
        game::ShopManager::BoughtItemsCoins().Clear();
        game::ShopManager::BoughtItemsGems().Clear();
        MakeInfoManager();
        engine::SceneObject& shop = world->CreateObject("Shop");
        store = shop.AddComponent<game::ShopManager>();
        shop.AddComponent<game::StuffManager>();
        items = &Child(shop, "Items");
        items->AddComponent<game::ItemsManager>();
        screen = &Child(shop, "Screen");
        // Only the tabs and the lists are linked. A test that reads prices, buttons or panels has
        // to link those itself.
        store->Links.Categories.Reset(&Child(*screen, "Categories"));
        store->Links.Elements.Reset(&Child(*screen, "Elements"));
    }
    void TearDown() override {
        game::ShopManager::BoughtItemsCoins().Clear();
        game::ShopManager::BoughtItemsGems().Clear();
        ProgressTest::TearDown();
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // The object takes the item's name, which Category later reuses for the button.
    template <class T = game::GameItem>
    T& Item(const std::string& name, int32_t id, game::ItemsTypes type, int32_t price = 100) {
        T& item = *Child(*items, name).AddComponent<T>();
        item.ID = id;
        item.Type = type;
        item.ShopVariables.Name = name;
        item.ShopVariables.price = price;
        return item;
    }
    // A tab and its list "Viewport/Content" holding a button per item.
    game::ShopCategory& Category(const std::string& name, game::ItemsTypes type, const std::vector<game::GameItem*>& members) {
        // The heading's ID is 900 plus the type, so keep item IDs below 900 and make one category
        // per type, or lookups by ID become ambiguous.
        game::GameItem& heading = Item(name, 900 + int32_t(type), type, 0);
        heading.ShopVariables.isDivision = true;
        game::ShopCategory& tab = *Child(*store->Links.Categories, name).AddComponent<game::ShopCategory>();
        tab.GameItem.Reset(&heading);
        engine::SceneObject& list = Child(*store->Links.Elements, name);
        tab.Container.Reset(&list);
        engine::SceneObject& content = Child(Child(list, "Viewport"), "Content");
        for (game::GameItem* member : members) {
            auto* button = Child(content, member->Owner().Name()).AddComponent<game::ShopItem>();
            button->GameItem.Reset(member);
            // The icon sits on the button's own object.
            button->Icon.Reset(button->Owner().AddComponent<engine::Image>());
        }
        return tab;
    }
    // Null when the lookup finds no button for the ID.
    game::ShopItem* Button(int32_t id) {
        game::ShopItem* item = nullptr;
        game::ShopCategory* category = nullptr;
        store->GetShopItem(id, item, category);
        return item;
    }

    game::ShopManager* store = nullptr;
    engine::SceneObject* items = nullptr;
    engine::SceneObject* screen = nullptr;
};

}  // namespace store_test
