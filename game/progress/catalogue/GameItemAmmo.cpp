/*
 * Has the ammo manager create a container when the item is built, and matches the item by
 * ammunition kind.
 */
#include "game/progress/catalogue/GameItemAmmo.h"

#include "engine/core/ComponentType.h"
#include "game/combat/ammo/AmmoManager.h"

ENGINE_REGISTER_COMPONENT(game::GameItemAmmo, "GameItemAmmo");

namespace game {

void GameItemAmmo::Init() {
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->CreateContainer(this);
}

bool GameItemAmmo::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.empty()) return false;
    const std::any& first = parametrs.front();
    // std::any_cast needs the exact stored type, so the number and the enum are tried separately;
    // any other type doesn't match.
    if (const auto* kind = std::any_cast<int32_t>(&first)) return *kind == int32_t(AmmoType);
    if (const auto* kind = std::any_cast<AmmoTypes>(&first)) return *kind == AmmoType;
    return false;
}

}  // namespace game
