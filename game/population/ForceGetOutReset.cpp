/*
 * Lowers the animator's "ForceGet" flag on the first update after the state is entered, once per
 * entry.
 */
#include "game/population/ForceGetOutReset.h"

#include "engine/animation/Animator.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::ForceGetOutReset, "ForceGetOutReset");

namespace game {

void ForceGetOutReset::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
    // Arms the reset again, so that a later entry into the state lowers the flag too.
    reseted = false;
}

void ForceGetOutReset::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) {
    (void)state, (void)layerIndex;
    if (reseted) return;
    animator.SetBool("ForceGet", false);
    reseted = true;
}

}  // namespace game
