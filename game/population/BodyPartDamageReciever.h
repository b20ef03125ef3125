#pragma once
// A damageable part of a character's body (a collider on a limb) that stands for the whole
// character: hits on it go to RerouteEntity, scaled by the part's DamageCounter except melee
// blows, which count once whatever part they land on.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/player/body/HitEntity.h"

namespace game {

// The entity a damageable stands for: a body part's man, anything else itself.
HitEntity* EntityStoodFor(HitEntity* entity);

class BodyPartDamageReciever : public HitEntity {
public:
    engine::Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1.f;

    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("RerouteEntity", &BodyPartDamageReciever::RerouteEntity);
        v.Field("DamageCounter", &BodyPartDamageReciever::DamageCounter);
    }
};

}  // namespace game
