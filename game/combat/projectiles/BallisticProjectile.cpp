/*
 * Carries a pooled projectile from launch to explosion and back to the pool. Init stores the owner
 * and the damage values and attaches a trail; a collision in flight deals the direct hit, then
 * onHit spawns the explosion and DeInit returns the object. Hits and explosions may run other code
 * that ends the flight or the object itself, so the steps check for that in between.
 */
#include "game/combat/projectiles/BallisticProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/explosions/Explosion.h"
#include "game/player/Player.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::BallisticProjectile, "BallisticProjectile");

namespace game {

void BallisticProjectile::Init(HitEntity* owner) { Init(owner, 0.f, KeepTemplateValue, DamageType::Explosion, 0.f); }

void BallisticProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                               game::DamageType damageType, float damageReduction) {
    currentOwner.Reset(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ExplosionDamage = TemplateExplosionDamageOr(explosionMaxDamage);
    ProjectileDamage = TemplateProjectileDamageOr(projectileDamage);
    // The hero's multipliers go into separate final values, leaving ExplosionForce untouched: a
    // reused copy with force 100 and multiplier 1.5 gets 150 on each Init, not 225 on the second.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (const auto* hero = dynamic_cast<const Player*>(owner)) {
        finalExplosionDamage *= hero->stats.GetPlayerStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= hero->stats.GetPlayerStat(StatsList::ExplosionForceMult);
    }
    rigidBody.Reset(GetComponent<engine::Body>());
    SetTrailActive(true);
    AttachDetachedTrail();
}

void BallisticProjectile::AttachDetachedTrail() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = DetachedTrail.Get();
    if (!pool || !prefab) return;
    engine::SceneObject* trail = pool->GetFromPool(prefab);
    if (!trail) return;
    trail->GetTransform().SetParent(&GetTransform(), false);
    // A pooled trail may come with the pose and the switched-off emission of its last flight, so
    // both are reset.
    trail->GetTransform().SetLocalPosition(glm::vec3(0.f));
    trail->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) particles->EmissionEnabled = true;

    // The callback holds a reference, not a raw pointer, because the trail may be gone before the
    // projectile returns.
    const engine::Ref<engine::SceneObject> trailRef(trail);
    const float lifeTime = DetachedTrailLifeTime;
    // Runs before the projectile goes back to the pool: the trail is detached first, so it does
    // not go along with its parent, and stops emitting. It then has DetachedTrailLifeTime to fade
    // before its own return.
    pool->AddBeforeReturnEvent(&Owner(), [trailRef, lifeTime](engine::SceneObject&) {
        engine::SceneObject* left = trailRef.Live();
        PoolManager* pools = PoolManager::InstanceOrNull();
        if (!left || !pools) return;
        left->GetTransform().SetParent(nullptr, true);
        auto* particles = left->GetComponent<engine::ParticleSystem>();
        if (particles) particles->EmissionEnabled = false;
        // Leftover particles are cleared on the trail's return, so they do not show up in its next
        // use.
        pools->AddBeforeReturnEvent(left, [](engine::SceneObject& o) {
            if (auto* p = o.GetComponent<engine::ParticleSystem>()) p->Clear();
        });
        pools->ReturnToPoolWithDelay(left, lifeTime);
    });
}

void BallisticProjectile::OnCollisionBegin(const engine::Collision& collision) {
    if (!InFlight()) return;
    const engine::Ref<BallisticProjectile> self(this);
    HitDirectly(collision);
    // The direct hit may have destroyed this projectile or ended its flight; exploding then would
    // be a second ending.
    if (self && InFlight()) onHit();
}

void BallisticProjectile::HitDirectly(const engine::Collision& collision) {
    Projectile::HitDirectly(collision, HitDamageType, currentOwner.Get(), ProjectileDamage, DefenceIgnorance);
}

void BallisticProjectile::onHit() {
    const engine::Ref<BallisticProjectile> self(this);
    if (Explosion* explosion = ExplosionFromPool(ExplosionPrefab.Get(), GetTransform().Position()))
        explosion->Init(currentOwner.Get(), finalExplosionDamage, ExplosionRange, finalExplosionForce);
    // The explosion's Init may destroy this projectile, so members are touched again only if it
    // still exists.
    if (self) DeInit();
}

void BallisticProjectile::StopFlight() {
    StopMoving(rigidBody.Get());
    currentOwner.Reset();
}

void BallisticProjectile::DeInit() {
    // The owner is dropped before the return, so the pooled copy does not hold on to it.
    StopFlight();
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
}

}  // namespace game
