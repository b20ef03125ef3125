#pragma once
// Puts the hero's left hand on his gun while he aims: in each IK pass, while a gun's hand
// point has switched it on and the hero is aiming, the left hand goes to leftIKHandTarget
// and the elbow bends towards leftIKHandHint. The gun's hand point moves both each frame.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class AnimationController;

class ShootinIKHandler : public engine::Component {
public:
    // --- fields, in declaration order
    engine::Ref<engine::Animator> anim;
    float ikWeightHand = 1.f;
    float ikWeightElbow = 1.f;
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget;
    engine::Ref<engine::Transform> leftIKHandHint;
    engine::Ref<AnimationController> animationController;

    // The animator and the hero's controller of this object.
    void OnStart() override;
    void OnIKPass(int layer) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("anim", &ShootinIKHandler::anim);
        v.Field("ikWeightHand", &ShootinIKHandler::ikWeightHand);
        v.Field("ikWeightElbow", &ShootinIKHandler::ikWeightElbow);
        v.Field("DoIKAnimation", &ShootinIKHandler::DoIKAnimation);
        v.Field("leftIKHandTarget", &ShootinIKHandler::leftIKHandTarget);
        v.Field("leftIKHandHint", &ShootinIKHandler::leftIKHandHint);
    }
};

}  // namespace game
