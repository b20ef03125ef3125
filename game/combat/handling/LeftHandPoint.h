#pragma once
// The point of a weapon where the left hand holds it. While the weapon is shown, it switches
// its hand handler's IK on and carries the handler's hand target (and the elbow hint, when
// the weapon has one) to itself every frame; put away, it switches the IK off. The handler is
// the scene's first of its kind, found when the weapon is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

template <class Handler>
class LeftHandPoint : public engine::Component {
public:
    // --- fields, in declaration order
    engine::Ref<Handler> IKHandler;
    engine::Ref<engine::Transform> LeftHandTargetOnPlayer;
    engine::Ref<engine::Transform> LeftHandHintOnWeapon;
    engine::Ref<engine::Transform> LeftHandHintOnPlayer;

    void OnEnable() override {
        Handler* handler = Owner().GetWorld().template FindObjectOfType<Handler>();
        IKHandler.Reset(handler);
        if (!handler) return;
        handler->DoIKAnimation = true;
        LeftHandTargetOnPlayer = handler->leftIKHandTarget;
        LeftHandHintOnPlayer = handler->leftIKHandHint;
    }

    void OnFrame() override {
        if (engine::Transform* target = LeftHandTargetOnPlayer.Get()) target->SetPosition(GetTransform().Position());
        engine::Transform* hint = LeftHandHintOnPlayer.Get();
        if (const engine::Transform* onWeapon = LeftHandHintOnWeapon.Get(); onWeapon && hint)
            hint->SetPosition(onWeapon->Position());
    }

    void OnDisable() override {
        if (Handler* handler = IKHandler.Get()) handler->DoIKAnimation = false;
    }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IKHandler", &LeftHandPoint::IKHandler);
        v.Field("LeftHandTargetOnPlayer", &LeftHandPoint::LeftHandTargetOnPlayer);
        v.Field("LeftHandHintOnWeapon", &LeftHandPoint::LeftHandHintOnWeapon);
        v.Field("LeftHandHintOnPlayer", &LeftHandPoint::LeftHandHintOnPlayer);
    }
};

}  // namespace game
