/*
 * Registers the outfit items and matches an item by the identity of its scene object, through a
 * helper that vehicle items use too.
 */
#include "game/progress/catalogue/GameItemSkin.h"

#include "engine/core/ComponentType.h"
#include "game/progress/catalogue/GameItemAbility.h"

ENGINE_REGISTER_COMPONENT(game::GameItemSkin, "GameItemSkin");
ENGINE_REGISTER_COMPONENT(game::GameItemClothes, "GameItemClothes");
ENGINE_REGISTER_COMPONENT(game::GameItemAccessory, "GameItemAccessory");

namespace game {

bool SameObjectParametr(std::span<const std::any> parametrs, const engine::SceneObject* object) {
    // Refusing a null object first keeps an item without a prefab from matching a null pointer
    // passed as the parameter.
    if (parametrs.empty() || !object) return false;
    const std::any& first = parametrs.front();
    if (const auto* p = std::any_cast<engine::SceneObject*>(&first)) return *p == object;
    if (const auto* p = std::any_cast<const engine::SceneObject*>(&first)) return *p == object;
    return false;
}

bool GameItemAccessory::SameParametrWithOther(std::span<const std::any> parametrs) const {
    return SameObjectParametr(parametrs, ModelPrefab.Get());
}

}  // namespace game
