/*
 * Plays the behaviour's clip where the animated object stands when the state is entered, passing
 * the player's current volume because PlaySound applies no scaling of its own.
 */
#include "game/runtime/sound/PlaySoundOnAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/runtime/sound/PointSoundManager.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::PlaySoundOnAnimation, "PlaySoundOnAnimation");

namespace game {

void PlaySoundOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* player = PointSoundManager::Instance())
        player->PlaySound(sound, animator.GetTransform().Position(), player->CurrentVolume(), nullptr);
}

}  // namespace game
