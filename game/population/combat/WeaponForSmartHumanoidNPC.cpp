/*
 * Lends the weapons of one pooled set to an NPC's weapon holder and takes them back. Init finds
 * the weapons or refills their ammunition, hangs the placeholders on the hand bones and adds the
 * weapons to the holder's list; DeInit reverses the last two, so the set is whole again for its
 * next user.
 */
#include "game/population/combat/WeaponForSmartHumanoidNPC.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/population/BaseNPC.h"
#include "game/population/combat/SmartHumanoidWeaponController.h"

ENGINE_REGISTER_COMPONENT(game::WeaponForSmartHumanoidNPC, "WeaponForSmartHumanoidNPC");

namespace game {

// The search runs once per copy. Later calls only restore the reserve ammunition: a gun that began
// with 90 and came back with 12 starts at 90 again. Both lists share one index, so a melee weapon
// stores a 0 to keep them aligned.
void WeaponForSmartHumanoidNPC::WeaponsInitialize() {
    if (!weaponsFound) {
        weaponsFound = true;
        weaponsInCase.clear();
        weaponsStartAmmo.clear();
        for (Weapon* weapon : Owner().GetComponentsInChildren<Weapon>(true)) {
            weaponsInCase.emplace_back(weapon);
            const auto* gun = dynamic_cast<const RangedWeapon*>(weapon);
            weaponsStartAmmo.push_back(gun ? gun->AmmoOutOfCartridgeCount : 0);
            weapon->Owner().SetActive(false);
        }
        return;
    }
    for (size_t i = 0; i < weaponsInCase.size(); ++i)
        if (auto* gun = dynamic_cast<RangedWeapon*>(weaponsInCase[i].Get())) gun->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
}

void WeaponForSmartHumanoidNPC::MovePlaceholder(engine::SceneObject* placeholder, engine::SceneObject* bone) {
    if (!placeholder || !bone) return;
    placeholder->GetTransform().SetParent(&bone->GetTransform(), false);
}

void WeaponForSmartHumanoidNPC::Init(BaseNPC* controlledNPC, SmartHumanoidWeaponController* parentWeaponController) {
    // Must come before the placeholders move: the first search covers only this object's children,
    // and weapons hanging from the hands would be missed.
    WeaponsInitialize();
    const SpecificNPCLinks* links = controlledNPC ? controlledNPC->SpecificNpcLinks.Get() : nullptr;
    if (links) {
        MovePlaceholder(RightHandWeaponPlaceholder.Get(), links->RightHand.Get());
        MovePlaceholder(LeftHandWeaponPlaceholder.Get(), links->LeftHand.Get());
    }
    currentWeaponController.Reset(parentWeaponController);
    if (!parentWeaponController) return;
    for (const engine::Ref<Weapon>& weapon : weaponsInCase)
        if (weapon) parentWeaponController->Weapons.push_back(weapon);
}

void WeaponForSmartHumanoidNPC::DeInit() {
    if (SmartHumanoidWeaponController* holder = currentWeaponController.Get()) holder->Weapons.clear();
    currentWeaponController.Reset();
    // Brings the placeholders home from the hand bones, so they don't stay with the NPC's body.
    for (engine::SceneObject* placeholder : {RightHandWeaponPlaceholder.Get(), LeftHandWeaponPlaceholder.Get()})
        if (placeholder) placeholder->GetTransform().SetParent(&GetTransform(), false);
}

}  // namespace game
