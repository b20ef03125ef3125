#pragma once
// An effect area whose sphere grows while it is active: from MinRadius (or MaxRadius) by
// GrowPerSecond each second, as long as the radius lies between the two; a radius that has
// left that band stays where it is. Each activation starts again from the first radius.

#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/areas/EffectArea.h"

namespace game {

class EffectGrowingArea : public EffectArea {
public:
    bool DebugLog_EGArea = false;
    float MinRadius = 1.f;
    float MaxRadius = 1.f;
    float GrowPerSecond = 0.f;
    bool StartFromMin = true;
    float defaultRadius = 0.f;
    float currRadius = 0.f;
    // The trigger, when it is a sphere.
    engine::Ref<engine::SphereCollider> sphereTriggerCollider;

    void OnCreate() override;
    void OnPhysicsStep() override;
    using EffectArea::Activate;
    void Activate() override;

    template <class V>
    static void DescribeFields(V& v) {
        EffectArea::DescribeFields(v);
        v.Field("DebugLog_EGArea", &EffectGrowingArea::DebugLog_EGArea);
        v.Field("MinRadius", &EffectGrowingArea::MinRadius);
        v.Field("MaxRadius", &EffectGrowingArea::MaxRadius);
        v.Field("GrowPerSecond", &EffectGrowingArea::GrowPerSecond);
        v.Field("StartFromMin", &EffectGrowingArea::StartFromMin);
    }

protected:
    void ApplyRadius();
};

}  // namespace game
