/*
 * Moves the count between the container and the store's records, keyed by the item's ID.
 */
#include "game/combat/ammo/JointAmmoContainer.h"

#include "engine/core/ComponentType.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::JointAmmoContainer, "JointAmmoContainer");

namespace game {

void JointAmmoContainer::UpdateAmmo() {
    const game::GameItemAmmo* item = GameItemAmmo.Get();
    ammoCount = item ? ShopManager::GetBIValue(item->ID, false) : 0;
    WeaponController* hero = WeaponController::OfHero();
    // Compares the container itself, not the kind, so a gun drawing on another reserve does not
    // trigger a refresh.
    if (auto* gun = hero ? dynamic_cast<RangedWeapon*>(hero->CurrentWeapon()) : nullptr; gun && gun->AmmoContainer.Get() == this)
        hero->UpdateAmmoText(gun);
}

void JointAmmoContainer::SaveAmmo() {
    // Without an item there is no key, so nothing is written.
    if (const game::GameItemAmmo* item = GameItemAmmo.Get()) ShopManager::SetBIValue(item->ID, AmmoCount());
}

}  // namespace game
