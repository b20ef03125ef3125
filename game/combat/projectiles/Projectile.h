#pragma once
// Base of the pooled projectiles of launchers and vehicle guns: rockets and grenades that fly
// under physics, homing missiles and area projectiles. A projectile damages what it touches,
// starts its explosion where it is and goes back to the pool; one that touches nothing goes
// back unspent after its LifeTime. A damage of -1 handed to Init keeps the template's value.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/player/body/DamageType.h"

namespace engine {
class Body;
struct Collision;
}  // namespace engine

namespace game {

class HitEntity;

class Projectile : public engine::Component {
public:
    // Damages handed to Init as this keep the template's.
    static constexpr float KeepTemplateValue = -1.f;

    // --- editor-set, in declaration order
    engine::TemplateRef ExplosionPrefab;      // a template with an Explosion
    engine::Ref<engine::SceneObject> Trail;   // child shown in flight
    float ExplosionRange = 0.f;
    float ExplosionDamage = 0.f;
    float ExplosionForce = 0.f;
    float ProjectileDamage = 0.f;
    game::DamageType HitDamageType = game::DamageType::Explosion;
    float DefenceIgnorance = 0.f;
    // Seconds of game time in flight before it goes back to the pool unspent; 0 flies on.
    float LifeTime = 10.f;

    // --- in slot order
    // The explosion where the projectile is, then DeInit.
    virtual void onHit() = 0;
    virtual void Init(HitEntity* owner) = 0;
    virtual void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, game::DamageType damageType,
                      float damageReduction) = 0;
    // Out of flight and back to the pool.
    virtual void DeInit() = 0;

    // Remembers the template's damages, which -1 keeps.
    void OnCreate() override;
    // Issued: the flight's clock starts.
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ExplosionPrefab", &Projectile::ExplosionPrefab);
        v.Field("Trail", &Projectile::Trail);
        v.Field("ExplosionRange", &Projectile::ExplosionRange);
        v.Field("ExplosionDamage", &Projectile::ExplosionDamage);
        v.Field("ExplosionForce", &Projectile::ExplosionForce);
        v.Field("ProjectileDamage", &Projectile::ProjectileDamage);
        v.Field("HitDamageType", &Projectile::HitDamageType);
        v.Field("DefenceIgnorance", &Projectile::DefenceIgnorance);
        v.Field("LifeTime", &Projectile::LifeTime);
    }

protected:
    // The value handed in, or the template's for -1.
    float TemplateExplosionDamageOr(float given) const;
    float TemplateProjectileDamageOr(float given) const;
    void SetTrailActive(bool active);
    // The direct hit: the entity of the touched collider's object (if any) takes the damage at
    // the first contact's point, along its normal.
    static void HitDirectly(const engine::Collision& collision, game::DamageType type, HitEntity* owner, float damage,
                            float defenceReduction);
    // Trail hidden and the body's velocities zeroed.
    void StopMoving(engine::Body* body);
    // Whether the projectile is in flight (not back in the pool): a contact after the first of
    // a step is ignored.
    bool InFlight() const;

private:
    engine::Routine ReturnAfterLifeTime();
    float templateExplosionDamage = 0.f;
    float templateProjectileDamage = 0.f;
};

}  // namespace game
