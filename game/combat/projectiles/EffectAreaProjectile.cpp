/*
 * Turns the first contact of a flight into a direct hit, an explosion and a pooled effect area,
 * then takes the projectile out of play. OnCollisionBegin leads to the private onHit, which issues
 * the area and ends in DeInit. The references to the area are held only from onHit to DeInit,
 * which schedules the area's return and clears them.
 */
#include "game/combat/projectiles/EffectAreaProjectile.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "game/combat/explosions/Explosion.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::EffectAreaProjectile, "EffectAreaProjectile");

namespace game {

void EffectAreaProjectile::OnCollisionBegin(const engine::Collision& collision) {
    if (!InFlight()) return;
    const engine::Ref<EffectAreaProjectile> self(this);
    HitDirectly(collision);
    // The direct hit runs the victim's code, which may destroy this projectile or send it back to
    // the pool, so both are checked before it explodes.
    if (self && InFlight()) onHit(collision);
}

void EffectAreaProjectile::onHit(const engine::Collision& collision) {
    const engine::Ref<EffectAreaProjectile> self(this);
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 impulse = collision.impulse;  // the collision lives for this call only
    if (Explosion* explosion = ExplosionFromPool(ExplosionPrefab.Get(), position))
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange);
    if (!self) return;

    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = AreaEffectPrefab.Get();
    engine::SceneObject* area = pool && prefab ? pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f)) : nullptr;
    effectArea.Reset(area);
    effectAreaScript.Reset(area ? area->GetComponent<EffectArea>() : nullptr);
    if (area) {
        // Facing the world origin, up along the impulse (world up when there was none).
        const glm::vec3 up = glm::dot(impulse, impulse) > 0.f ? glm::normalize(impulse) : glm::vec3(0.f, 1.f, 0.f);
        // At the origin itself there is no direction to face, so the identity rotation it was
        // issued with stays.
        if (glm::dot(position, position) > 0.f) area->GetTransform().LookAt(glm::vec3(0.f), up);
    }
    // Has to come before DeInit, whose StopFlight forgets the owner.
    if (EffectArea* script = effectAreaScript.Get()) script->Activate(currentOwner.Get());
    if (self) DeInit();
}

void EffectAreaProjectile::DeInit() {
    StopFlight();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return;
    if (engine::SceneObject* area = effectArea.Live()) {
        const EffectArea* script = effectAreaScript.Get();
        // With the default delay of 5 and an area duration of 10, the area goes back after 15
        // seconds; without a script, after 5.
        pool->ReturnToPoolWithDelay(area, ReturnToPoolDelay + (script ? script->EffectDuration : 0.f));
    }
    effectArea.Reset();
    effectAreaScript.Reset();
    pool->ReturnToPool(&Owner());
}

}  // namespace game
