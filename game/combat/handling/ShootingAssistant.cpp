/*
 * Fires the current weapon from inside the shooting animation. Entry matches the animation speed
 * to the weapon and clears the shooted latch; updates then attack when the latch is open and fire
 * is held, and reopen it late in the state.
 */
#include "game/combat/handling/ShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/InputManager.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::ShootingAssistant, "ShootingAssistant");

namespace game {
namespace {

bool FireHeld() {
    const InputManager* input = InputManager::Registered();
    return input && input->GetInput<bool>(InputType::Fire, false);
}

}  // namespace

void ShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!weaponController) {
        weaponController.Reset(animator.GetComponent<WeaponController>());
        if (!weaponController) engine::Log::Warning("Can't find WeaponController");
    }
    // A delay of 0.25 gives speed 4. A delay of 0 would divide by zero, so the parameter then
    // keeps its previous value.
    if (const WeaponController* controller = weaponController.Get())
        if (const Weapon* weapon = controller->CurrentWeapon(); weapon && weapon->AttackDelay > 0.f)
            animator.SetFloat("ShootSpeed", 1.f / weapon->AttackDelay);
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    if (engine::Time::TimeScale() == 0.f) return;
    if (!shooted) {
        if (WeaponController* controller = weaponController.Get(); controller && FireHeld()) controller->AttackWithWeapon();
        // Closed even when fire is not held, so a press just afterwards waits until RepeatAfter is
        // passed.
        shooted = true;
    }
    // Takes effect on the next update: at 0.95 the latch opens and the following update may fire.
    if (state.normalizedTime > RepeatAfter) shooted = false;
}

}  // namespace game
