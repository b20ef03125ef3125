#pragma once
// The bite volume on a shark's jaws: the hero swimming into it loses `damageAmount` of health
// (custom damage: no defence, no hit events); seated in a vehicle he is safe.

#include "engine/core/Component.h"

namespace game {

class SharkAttackOnTrigger : public engine::Component {
public:
    float damageAmount = 50.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("damageAmount", &SharkAttackOnTrigger::damageAmount);
    }

    void DamagePlayer(engine::Collider& other);
    void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace game
