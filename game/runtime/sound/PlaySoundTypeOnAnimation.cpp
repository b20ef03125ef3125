/*
 * Requests a sound by kind at the animated object's position on state entry; the player draws the
 * clip and works out the volume, so none is passed here.
 */
#include "game/runtime/sound/PlaySoundTypeOnAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/runtime/sound/PointSoundManager.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(game::PlaySoundTypeOnAnimation, "PlaySoundTypeOnAnimation");

namespace game {

void PlaySoundTypeOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* player = PointSoundManager::Instance())
        player->PlaySoundAtPoint(animator.GetTransform().Position(), soundType);
}

}  // namespace game
