/*
 * Turns entry into a melee animation state into one swing of the NPC's weapon. Entry stores the
 * holder and attack number, and the first update that has a holder uses them.
 */
#include "game/population/combat/NPCMeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "game/population/combat/NPCWeaponHolderLookup.h"
#include "game/population/combat/SmartHumanoidWeaponController.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::NPCMeleeHitAssistant, "NPCMeleeHitAssistant");

namespace game {

void NPCMeleeHitAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    FindNpcWeaponHolder(animator, weaponController);
    // Read once on entry, so a later change of the integer does not alter this swing.
    meleeAttackState = animator.GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (hitted) return;
    SmartHumanoidWeaponController* holder = weaponController.Get();
    // Leaves `hitted` unset, so the next update tries again.
    if (!holder) return;
    holder->MeleeWeaponAttack(meleeAttackState);
    hitted = true;
}

}  // namespace game
