/*
 * Turns one entry into a melee state into one call of MeleeWeaponAttack. Entry stores the attack
 * number and rearms previousInteger, which serves as a latch; the first update spends it.
 */
#include "game/combat/handling/MeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/body/MeleeAttackState.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::MeleeHitAssistant, "MeleeHitAssistant");

namespace game {

void MeleeHitAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    previousInteger = 0;
    // Read once at entry, so a later change of the integer does not alter this swing.
    meleeAttackState = animator.GetInteger("Melee");
    if (!weaponController) {
        weaponController.Reset(animator.GetComponent<WeaponController>());
        if (!weaponController && GameManager::ShowDebugs) engine::Log::Warning("Can't find WeaponController");
    }
}

void MeleeHitAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (previousInteger != 0) return;
    // Spent even without a controller, so the swing is not retried until the next entry.
    previousInteger = 1;
    if (WeaponController* controller = weaponController.Get())
        controller->MeleeWeaponAttack(MeleeAttackState(meleeAttackState));
}

}  // namespace game
