/*
 * Registers the weapon and animal items as components and tells whether a parameter list starts
 * with a given weapon. The pointer is tried as mutable and as const because std::any_cast matches
 * the exact stored type.
 */
#include "game/progress/catalogue/GameItemWeapon.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::GameItemWeapon, "GameItemWeapon");
ENGINE_REGISTER_COMPONENT(game::GameItemAnimal, "GameItemAnimal");

namespace game {

bool SameWeaponParametr(std::span<const std::any> parametrs, const game::Weapon* weapon) {
    if (parametrs.empty() || !weapon) return false;
    const std::any& first = parametrs.front();
    if (const auto* p = std::any_cast<game::Weapon*>(&first)) return *p == weapon;
    if (const auto* p = std::any_cast<const game::Weapon*>(&first)) return *p == weapon;
    return false;
}

}  // namespace game
