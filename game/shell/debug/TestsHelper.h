#pragma once
// Test-build buttons on an entity (the hero unless another is set): damage it, throw it into
// a ragdoll, and switch off the help-offer timer.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"

namespace game {

class HitEntity;

class TestsHelper : public engine::Component {
public:
    engine::Ref<HitEntity> CurrentHitEntity;
    float dmg = 100.f;
    // Inspector toggles of the three operations.
    bool damage = false;
    bool CanWakeUp = true;
    bool ragdoll = false;
    bool adsReset = false;

    // The hero when no entity is set.
    void OnStart() override;

    // Hits the entity with dmg; throws "Don't have hit entity for set damage" without one.
    void SetDamage();
    // Turns a human body into a ragdoll that gets up again when CanWakeUp; throws "Don't have
    // hit entity for change on ragdoll" without an entity and "Can't change on ragdoll" for
    // one that is not a human body.
    void ChangeOnRagdoll();
    // The help-offer timer becomes 0.
    void HelpfulAds();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CurrentHitEntity", &TestsHelper::CurrentHitEntity);
        v.Field("dmg", &TestsHelper::dmg);
        v.Field("damage", &TestsHelper::damage);
        v.Field("CanWakeUp", &TestsHelper::CanWakeUp);
        v.Field("ragdoll", &TestsHelper::ragdoll);
        v.Field("adsReset", &TestsHelper::adsReset);
        v.Method("SetDamage", &TestsHelper::SetDamage);
        v.Method("ChangeOnRagdoll", &TestsHelper::ChangeOnRagdoll);
        v.Method("HelpfulAds", &TestsHelper::HelpfulAds);
    }
};

}  // namespace game
