/*
 * Drives an NPC's gun from its shoot animation states. Entering a state looks the weapon holder up
 * afresh, re-arms the shot latch and sets the animation speed from the gun's delay; each update
 * then attacks through that holder if the latch is open.
 */
#include "game/population/combat/NPCShootingAssistant.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/Weapon.h"
#include "game/population/combat/NPCWeaponHolderLookup.h"
#include "game/population/combat/SmartHumanoidWeaponController.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::NPCShootingAssistant, "NPCShootingAssistant");

namespace game {

void NPCShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    FindNpcWeaponHolder(animator, weaponController);
    shooted = false;
    const SmartHumanoidWeaponController* holder = weaponController.Get();
    const Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    if (!weapon) return;
    float speed = MaxShootSpeed;
    // A delay of 0.5 s gives a speed of 2. At 1/30 s or less, zero included, the cap of 30 stands
    // and nothing is divided by the delay.
    if (weapon->AttackDelay > 1.f / MaxShootSpeed) {
        speed = 1.f / weapon->AttackDelay;
    } else {
        engine::Log::Warning("NPC gun " + weapon->Owner().Name() + " has an AttackDelay of " +
                             std::to_string(weapon->AttackDelay) + ": it shoots at most " +
                             std::to_string(int(MaxShootSpeed)) + " times a second");
    }
    animator.SetFloat("ShootSpeed", speed);
}

void NPCShootingAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    // Leaving before the latch is touched keeps a pending shot for after the pause.
    if (engine::Time::TimeScale() == 0.f) return;
    if (!shooted) {
        if (SmartHumanoidWeaponController* holder = weaponController.Get()) holder->AttackWithWeapon();
        shooted = true;
    }
    // Cleared after the attack step, so the next attack comes on the following update at the
    // earliest.
    if (state.normalizedTime > RepeatAfter) shooted = false;
}

}  // namespace game
