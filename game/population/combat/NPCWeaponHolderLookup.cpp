/*
 * Resolves an animator to its NPC's combat weapon holder by way of the NPC's current controller.
 */
#include "game/population/combat/NPCWeaponHolderLookup.h"

#include "engine/animation/Animator.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/combat/SmartHumanoidWeaponController.h"

namespace game {

void FindNpcWeaponHolder(engine::Animator& animator, engine::Ref<SmartHumanoidWeaponController>& holder) {
    const BaseNPC* npc = animator.GetComponent<BaseNPC>();
    const auto* smart = npc ? dynamic_cast<const SmartHumanoidController*>(npc->CurrentController()) : nullptr;
    // Every failed step ends in a reset to null, so the holder from an earlier entry never
    // survives.
    holder.Reset(smart && smart->IsInited() ? smart->WeaponController.Get() : nullptr);
}

}  // namespace game
