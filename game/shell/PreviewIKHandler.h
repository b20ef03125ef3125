#pragma once
// Puts the left hand of the store's preview model on the previewed gun: while the gun's
// preview hand point has switched it on, each IK pass sends the left hand to leftIKHandTarget
// and bends the elbow towards leftIKHandHint.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class PreviewIKHandler : public engine::Component {
public:
    // --- fields, in declaration order
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget;
    engine::Ref<engine::Transform> leftIKHandHint;

    void OnIKPass(int layer) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DoIKAnimation", &PreviewIKHandler::DoIKAnimation);
        v.Field("leftIKHandTarget", &PreviewIKHandler::leftIKHandTarget);
        v.Field("leftIKHandHint", &PreviewIKHandler::leftIKHandHint);
    }
};

}  // namespace game
