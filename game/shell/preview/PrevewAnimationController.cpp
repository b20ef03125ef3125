/*
 * Keeps the dummy's pose in step with its animator: creation looks up the animator and the
 * parameter's hash, which SetPreviewAnimation then needs for each write.
 */
#include "game/shell/preview/PrevewAnimationController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::PrevewAnimationController, "PrevewAnimationController");

namespace game {

void PrevewAnimationController::OnCreate() {
    animator.Reset(Owner().GetComponent<engine::Animator>());
    animationStateHash = engine::Animator::StringToHash(AnimationTypeParameter);
    const engine::Animator* a = animator.Get();
    // Starting from the animator's own value lets a first request for that same pose skip the
    // write.
    if (a && a->HasParameter(animationStateHash)) currenAnimType = PreviewAnimType(a->GetInteger(animationStateHash));
}

void PrevewAnimationController::SetPreviewAnimation(PreviewAnimType type) {
    if (type != currenAnimType)
        if (engine::Animator* a = animator.Get(); a && a->HasParameter(animationStateHash)) a->SetInteger(animationStateHash, int32_t(type));
    currenAnimType = type;
}

}  // namespace game
