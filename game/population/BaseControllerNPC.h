#pragma once
// Base of an NPC's behaviour controllers: a pooled object that the NPC's host takes from the
// pool, hangs under itself and initialises when it switches to the controller's kind, and
// gives back when it switches to another. Each kind may bring its own animator controller,
// which replaces the NPC animator's while it is installed.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BaseNPC;

class BaseControllerNPC : public engine::Component {
public:
    // Holds the animator controller this kind brings (only its controller is read).
    engine::Ref<engine::Animator> AnimatorWithController;
    engine::Ref<BaseNPC> CurrentControlledNpc;

    bool IsInited() const { return isInited; }

    // --- in slot order
    virtual void Init(BaseNPC* controlledNPC);
    virtual void DeInit();
    // The NPC animator's IK pass, handed on by the host (the animator calls only the hooks of
    // its own object).
    virtual void OnNpcIKPass(int layer) { (void)layer; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AnimatorWithController", &BaseControllerNPC::AnimatorWithController);
    }

protected:
    bool isInited = false;
};

}  // namespace game
