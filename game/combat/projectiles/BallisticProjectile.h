#pragma once
// A rocket or grenade: it flies under physics by the speed its launcher gave it, hurts what it
// first touches and explodes there. Fired by the hero, its explosion is scaled by his explosion
// damage and force stats. Its detached smoke trail stays behind in the world for
// DetachedTrailLifeTime seconds after the projectile is gone.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Body.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/player/body/HitEntity.h"

namespace game {

class BallisticProjectile : public Projectile {
public:
    engine::TemplateRef DetachedTrail;  // a particle-system template
    float DetachedTrailLifeTime = 0.f;
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<HitEntity> currentOwner;
    float finalExplosionDamage = 0.f;
    float finalExplosionForce = 0.f;

    void onHit() override;
    // An explosion damage of 0, the template's projectile damage.
    void Init(HitEntity* owner) override;
    void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, game::DamageType damageType,
              float damageReduction) override;
    void DeInit() override;
    // The direct hit at the first contact, then the explosion.
    void OnCollisionBegin(const engine::Collision& collision) override;

    template <class V>
    static void DescribeFields(V& v) {
        Projectile::DescribeFields(v);
        v.Field("DetachedTrail", &BallisticProjectile::DetachedTrail);
        v.Field("DetachedTrailLifeTime", &BallisticProjectile::DetachedTrailLifeTime);
    }

protected:
    // The direct hit of a contact, with this projectile's damage, type and defence ignorance.
    using Projectile::HitDirectly;
    void HitDirectly(const engine::Collision& collision);
    // Out of flight: trail hidden, body stopped, owner forgotten.
    void StopFlight();

private:
    void AttachDetachedTrail();
};

}  // namespace game
