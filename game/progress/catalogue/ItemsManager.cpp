/*
 * Builds the item catalogue and answers lookups in it. Init runs once per object and hands over to
 * AssembleGameitems, which refills Items from the active children: AddItem files each under its
 * ID, asking GenerateID for another when that one is taken, and the item's own Init follows.
 * GetItem reads the same map, so it finds nothing until the map is built.
 */
#include "game/progress/catalogue/ItemsManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::ItemsManager, "ItemsManager");

namespace game {

ItemsManager* ItemsManager::Instance() { return FindSceneInstance(instance); }

void ItemsManager::OnCreate() { instance.Reset(this); }

bool ItemsManager::Debugging() const { return ShowDebug && GameManager::ShowDebugs; }

void ItemsManager::Init() {
    if (inited) return;
    inited = true;
    instance.Reset(this);
    AssembleGameitems();
}

std::map<int32_t, engine::Ref<GameItem>>& ItemsManager::AssembleGameitems() {
    Items.clear();
    std::vector<engine::Ref<GameItem>> found;
    for (GameItem* item : GetComponentsInChildren<GameItem>(false)) found.emplace_back(item);
    // An item's Init may destroy or switch off anything: each is checked again before its turn.
    for (const engine::Ref<GameItem>& ref : found) {
        GameItem* item = ref.Live();
        if (!item || !item->IsActiveAndEnabled()) continue;
        AddItem(*item);
        if (GameItem* still = ref.Live()) still->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(GameItem& item) {
    const std::string& name = item.ShopVariables.Name;
    // With two items of ID 7, the first keeps 7 and the second is renumbered to its object's
    // index; it is refused only when that number is taken as well.
    if (Items.count(item.ID)) {
        if (Debugging()) engine::Log::Warning(name + " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
        GenerateID(item);
    }
    if (Items.count(item.ID)) {
        if (Debugging()) engine::Log::Error(name + " не добавлен. Предмет с таким ID уже сеществует.");
        return false;
    }
    Items[item.ID].Reset(&item);
    if (Debugging()) engine::Log::Info(std::to_string(item.ID) + " Added item name : " + item.Owner().Name());
    return true;
}

int32_t ItemsManager::GenerateID(GameItem& item) {
    item.ID = int32_t(item.Owner().Id().index);
    return item.ID;
}

GameItem* ItemsManager::GetItem(int32_t id) const {
    if (Debugging()) {
        for (const auto& [key, entry] : Items) {
            const GameItem* each = entry.Get();
            engine::Log::Info(std::to_string(key) + " " + (each ? each->Owner().Name() : std::string()) + " " +
                              (each ? "False" : "True"));
        }
    }
    // A find, not operator[], so that asking for an unknown identifier does not add an empty entry
    // to the map.
    const auto found = Items.find(id);
    return found == Items.end() ? nullptr : found->second.Get();
}

void ItemsManager::FixLinks() {
    for (const engine::Ref<GameItem>& ref : items) {
        GameItem* item = ref.Get();
        if (!item) continue;
        for (const engine::SpritePtr& image : ssss) {
            if (!image) continue;
            std::string name = image->name;
            // Removes each occurrence of the ten-character marker, so an image named
            // "RiflePreviewImg" is compared as "Rifle". If several images reduce to the same name,
            // the last one in ssss stays as the icon.
            for (size_t at; (at = name.find("PreviewImg")) != std::string::npos;) name.erase(at, 10);
            if (name == item->ShopVariables.Name) item->ShopVariables.ItemIcon = image;
        }
    }
}

}  // namespace game
