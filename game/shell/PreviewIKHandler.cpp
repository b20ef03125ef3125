/*
 * Hands the animator beside it a left-hand goal and an elbow hint, each at full weight, with
 * positions read afresh from two transforms at each IK pass.
 */
#include "game/shell/PreviewIKHandler.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::PreviewIKHandler, "PreviewIKHandler");

namespace game {

void PreviewIKHandler::OnIKPass(int layer) {
    (void)layer;
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!DoIKAnimation || !animator) return;
    // Target and hint are tested apart, so with one unset the other still applies.
    if (const engine::Transform* target = leftIKHandTarget.Get()) {
        animator->SetIKPositionWeight(engine::IKGoal::LeftHand, 1.f);
        animator->SetIKPosition(engine::IKGoal::LeftHand, target->Position());
    }
    if (const engine::Transform* hint = leftIKHandHint.Get()) {
        animator->SetIKHintPositionWeight(engine::IKHint::LeftElbow, 1.f);
        animator->SetIKHintPosition(engine::IKHint::LeftElbow, hint->Position());
    }
}

}  // namespace game
