#pragma once
// A training target that measures damage per second: the first hit starts a timer of `time`
// seconds of fixed steps; when it runs out, the damage taken meanwhile and its rate per
// second are logged, and the count starts over. The target itself never gets hurt.

#include "game/player/body/HitEntity.h"

namespace game {

class DPSMeter : public HitEntity {
public:
    float time = 10.f;
    float curDmg = 0.f;
    float timer = 0.f;
    bool TimerStarted = false;

    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("time", &DPSMeter::time);
    }
};

}  // namespace game
