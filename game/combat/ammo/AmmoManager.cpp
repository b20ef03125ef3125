/*
 * Finds, creates and tops up the reserve containers, keeping them in one list that Init fills from
 * the children and CreateContainer extends. Public operations that use the list run Init first if
 * it has not run yet. Additions to an existing container go through AddAndSave, so the count and
 * its stored record change together.
 */
#include "game/combat/ammo/AmmoManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::AmmoManager, "AmmoManager");

namespace game {

AmmoManager* AmmoManager::Instance() { return FindSceneInstance(instance); }

void AmmoManager::Init() {
    // Set before the walk, so that a call back into the store while a container refreshes cannot
    // start Init again and list the containers twice.
    inited = true;
    for (JointAmmoContainer* container : GetComponentsInChildren<JointAmmoContainer>(true)) {
        const engine::Ref<JointAmmoContainer> ref(container);
        ammoContainers.push_back(ref);
        if (JointAmmoContainer* live = ref.Get()) live->UpdateAmmo();
    }
}

// A linear search in list order. Containers that are gone or have no item are passed over, so the
// result always has an item.
JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes ammoType) {
    EnsureInited();
    for (const auto& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        const GameItemAmmo* item = container ? container->GameItemAmmo.Get() : nullptr;
        if (item && item->AmmoType == ammoType) return container;
    }
    return nullptr;
}

// Matches by item ID, so two item objects with the same ID share a container. It does not run Init
// itself; AddContainer does that beforehand.
JointAmmoContainer* AmmoManager::ContainerOfItem(const GameItemAmmo& item) const {
    for (const auto& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        const GameItemAmmo* held = container ? container->GameItemAmmo.Get() : nullptr;
        if (held && held->ID == item.ID) return container;
    }
    return nullptr;
}

void AmmoManager::CreateContainer(GameItemAmmo* ammoItem) {
    EnsureInited();
    if (!ammoItem || GetContainer(ammoItem->AmmoType)) return;
    engine::SceneObject& object = Owner().GetWorld().CreateObject(std::string(engine::EnumName(ammoItem->AmmoType)));
    object.GetTransform().SetParent(&GetTransform(), false);
    auto* container = object.AddComponent<JointAmmoContainer>();
    container->GameItemAmmo.Reset(ammoItem);
    // A reserve saved earlier is kept; a kind never held starts with one purchase's worth.
    const int32_t storedCount = ShopManager::GetBIValue(ammoItem->ID, false);
    // Asking whether a record exists tells an emptied reserve from one never held. With
    // PerStackAmount 30, a stored 0 stays 0, while no record gives 30.
    const bool stored = ShopManager::BoughtItemsCoins().Contains(ammoItem->ID);
    container->ammoCount = stored ? storedCount : ammoItem->ShopVariables.PerStackAmount;
    ammoContainers.emplace_back(container);
}

void AmmoManager::AddAndSave(JointAmmoContainer& container, int32_t amount) {
    // The count must be set before the save, because SaveAmmo writes whatever the container
    // reports at that moment.
    container.SetAmmoCount(PlayerInfoManager::AddSaturated(container.AmmoCount(), amount));
    container.SaveAmmo();
}

void AmmoManager::AddContainer(GameItemAmmo* ammoItem) {
    EnsureInited();
    if (!ammoItem) return;
    JointAmmoContainer* container = ContainerOfItem(*ammoItem);
    // The exact item wins over the kind, so the kind decides only when no container holds this ID.
    // The amount added is that of the item passed in, not of the one the container holds.
    if (!container) container = GetContainer(ammoItem->AmmoType);
    if (container) AddAndSave(*container, ammoItem->ShopVariables.PerStackAmount);
    else CreateContainer(ammoItem);
}

void AmmoManager::AddAmmo(AmmoTypes ammoType) {
    EnsureInited();
    if (ammoType == AmmoTypes::None) return;
    if (JointAmmoContainer* container = GetContainer(ammoType)) {
        const GameItemAmmo* item = container->GameItemAmmo.Get();
        AddAndSave(*container, item ? item->ShopVariables.PerStackAmount : 0);
    }
    RefreshHeroText(ammoType);
}

void AmmoManager::UpdateAmmo(AmmoTypes ammoType) {
    if (JointAmmoContainer* container = GetContainer(ammoType)) container->UpdateAmmo();
}

void AmmoManager::RefreshHeroText(AmmoTypes ammoType) {
    WeaponController* hero = WeaponController::OfHero();
    // The cast gives null for a weapon that is not ranged, and for an empty hand, so the read-out
    // is then left alone.
    if (auto* gun = hero ? dynamic_cast<RangedWeapon*>(hero->CurrentWeapon()) : nullptr; gun && gun->AmmoType == ammoType)
        hero->UpdateAmmoText(gun);
}

}  // namespace game
