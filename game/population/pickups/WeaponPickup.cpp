/*
 * Turns a weapon id into a catalogue item and gives it to the hero through the shop, or ammunition
 * if he owns it, then equips it, logs it and plays its sound. The common end comes last, since the
 * position and owner are needed until then. The item and the pick-up are held by reference and
 * checked between steps.
 */
#include "game/population/pickups/WeaponPickup.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::WeaponPickup, "WeaponPickup");

namespace game {

void WeaponPickup::TakePickUp() {
    const ItemsManager* items = ItemsManager::Instance();
    // The cast also rejects an id that belongs to an item of another sort.
    auto* item = dynamic_cast<GameItemWeapon*>(items ? items->GetItem(GameItemWeaponId) : nullptr);
    if (!item) {
        engine::Log::Error("Weapon pick-up " + Owner().Name() + ": no weapon item " + std::to_string(GameItemWeaponId) +
                           " in the catalogue");
        return;
    }
    WeaponItem.Reset(item);
    const engine::Ref<PickUp> self(this);
    if (ShopManager::BoughtAlredy(*item)) {
        const Weapon* weapon = item->Weapon.Get();
        // An owned item whose weapon reference is empty gives no ammunition, but is still equipped
        // below.
        if (AmmoManager* ammo = AmmoManager::Instance(); ammo && weapon) ammo->AddAmmo(weapon->AmmoType);
    } else {
        ShopManager::Give(*item, false);
    }
    if (!self || !WeaponItem) return;
    if (ShopManager* shop = ShopManager::Instance()) shop->Equip(WeaponItem.Get(), true);
    if (!self) return;
    if (GameItemWeapon* still = WeaponItem.Get())
        if (InGameLogManager* log = InGameLogManager::InstanceOrLog())
            log->RegisterNewMessage(MessageType::Item, still->ShopVariables.Name);
    if (!self) return;
    if (const PickUpManager* manager = PickUpManager::InstanceOrNull(); manager && manager->WeaponItemPickupSound)
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlayCustomClipAtPoint(GetTransform().Position(), manager->WeaponItemPickupSound);
    // Called for any weapon taken, whether or not a collection spot placed it, and before the
    // object leaves the world.
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) collections->ElementWasTaken(&Owner());
    if (self) PickUp::TakePickUp();
}

}  // namespace game
