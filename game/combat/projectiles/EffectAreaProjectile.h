#pragma once
// A projectile that leaves an effect area behind (a pool of acid, a cloud of gas): at its first
// contact it hurts what it touched, explodes, and a pooled copy of its area is activated where
// it struck, facing the world origin with the contact's impulse as its up. The area copy goes
// back to the pool ReturnToPoolDelay seconds after the area's own duration.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/areas/EffectArea.h"
#include "game/combat/projectiles/BallisticProjectile.h"

namespace game {

class EffectAreaProjectile : public BallisticProjectile {
public:
    engine::TemplateRef AreaEffectPrefab;  // a template with an EffectArea
    float ReturnToPoolDelay = 5.f;
    engine::Ref<engine::SceneObject> effectArea;
    engine::Ref<EffectArea> effectAreaScript;

    void OnCollisionBegin(const engine::Collision& collision) override;
    void DeInit() override;

    template <class V>
    static void DescribeFields(V& v) {
        BallisticProjectile::DescribeFields(v);
        v.Field("AreaEffectPrefab", &EffectAreaProjectile::AreaEffectPrefab);
        v.Field("ReturnToPoolDelay", &EffectAreaProjectile::ReturnToPoolDelay);
    }

    using BallisticProjectile::onHit;

private:
    // The explosion and the area where the contact was, then DeInit.
    void onHit(const engine::Collision& collision);
};

}  // namespace game
