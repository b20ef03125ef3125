/*
 * Feeds the animator a left-hand goal and an elbow hint during its IK pass. OnStart looks up the
 * animator and the controller once, and OnIKPass reads the current positions of the two targets on
 * each call.
 */
#include "game/player/animation/ShootinIKHandler.h"

#include "engine/core/ComponentType.h"
#include "game/player/animation/AnimationController.h"

ENGINE_REGISTER_COMPONENT(game::ShootinIKHandler, "ShootinIKHandler");

namespace game {

void ShootinIKHandler::OnStart() {
    anim.Reset(GetComponent<engine::Animator>());
    animationController.Reset(GetComponent<AnimationController>());
}

void ShootinIKHandler::OnIKPass(int layer) {
    (void)layer;
    if (!DoIKAnimation) return;
    const AnimationController* controller = animationController.Get();
    engine::Animator* animator = anim.Get();
    // Either reference may be empty, and returning here writes nothing to the animator.
    if (!controller || !animator || !controller->IsAming()) return;
    if (const engine::Transform* target = leftIKHandTarget.Get()) {
        // Only the position is weighted: the hand keeps the animation's rotation.
        animator->SetIKPositionWeight(engine::IKGoal::LeftHand, ikWeightHand);
        animator->SetIKPosition(engine::IKGoal::LeftHand, target->Position());
        animator->SetIKRotation(engine::IKGoal::LeftHand, target->Rotation());
    }
    // Independent of the hand target: either one can be set without the other.
    if (const engine::Transform* hint = leftIKHandHint.Get()) {
        animator->SetIKHintPositionWeight(engine::IKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(engine::IKHint::LeftElbow, hint->Position());
    }
}

}  // namespace game
