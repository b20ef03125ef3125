/*
 * Both commands work directly on the item table of the catalogue singleton, look it up again at
 * each call, and do nothing, not even log, when there is none.
 */
#include "game/shell/debug/TestItemSystem.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/ItemsManager.h"

ENGINE_REGISTER_COMPONENT(game::TestItemSystem, "TestItemSystem");

namespace game {

void TestItemSystem::ShowAllItems() {
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue) return;
    engine::Log::Info(std::to_string(catalogue->Items.size()));
    for (const auto& [id, ref] : catalogue->Items) {
        const GameItem* item = ref.Get();
        // An id whose reference gives no item still gets its line, with an empty name, so the
        // lines add up to the count logged first.
        engine::Log::Info("name " + (item ? item->Owner().Name() : std::string()) + " ID " + std::to_string(id));
    }
}

void TestItemSystem::ClearAllItems() {
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue) return;
    catalogue->Items.clear();
    engine::Log::Info(std::to_string(catalogue->Items.size()));
}

}  // namespace game
