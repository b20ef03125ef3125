/*
 * Flies a missile either straight, moved by its body, or along legs on which it sets its own
 * position at each physics step. The Init overload picks the mode through the flags, and
 * OnPhysicsStep reads them: first the waypoint leg, then the target or the point. A leg's progress
 * is held in startPosition and homingStep, which have to be reset together when a new leg begins.
 * A contact goes through onHit to DeInit, while arrival at a point and the end of LifeTime go to
 * DeInit without an explosion.
 */
#include "game/combat/projectiles/HomingProjectile.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/combat/explosions/Explosion.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::HomingProjectile, "HomingProjectile");

namespace game {

void HomingProjectile::Init(HitEntity* owner) { Init(owner, 0.f, KeepTemplateValue, DamageType::Explosion, 0.f); }

void HomingProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            game::DamageType damageType, float damageReduction) {
    (void)explosionMaxDamage;  // a straight shot explodes with the template's damage
    rigidbody.Reset(GetComponent<engine::Body>());
    sphereCollider.Reset(GetComponent<engine::SphereCollider>());
    SetTrailActive(true);
    startPosition = GetTransform().Position();
    currentOwner.Reset(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ExplosionDamage = TemplateExplosionDamageOr(KeepTemplateValue);
    ProjectileDamage = TemplateProjectileDamageOr(projectileDamage);
    isSimple = true;
}

// Shared by both homing shots. It sets no flight flags: the caller chooses haveTarget or
// havePosition and then calls StartHoming.
void HomingProjectile::InitCommon(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                                  game::DamageType damageType, float damageReduction) {
    rigidbody.Reset(GetComponent<engine::Body>());
    sphereCollider.Reset(GetComponent<engine::SphereCollider>());
    SetTrailActive(true);
    currentOwner.Reset(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ExplosionDamage = TemplateExplosionDamageOr(explosionMaxDamage);
    ProjectileDamage = TemplateProjectileDamageOr(projectileDamage);
}

void HomingProjectile::StartHoming() {
    const engine::Transform& t = GetTransform();
    startPosition = t.Position();
    // A FirstPoint of (0, 1, 5) puts the waypoint 1 unit up and 5 units ahead of the launch
    // position, along the missile's own axes.
    currentTargetPos = t.Position() + t.Right() * FirstPoint.x + t.Up() * FirstPoint.y + t.Forward() * FirstPoint.z;
    homingToFirstPos = true;
    homingStep = 0.f;
}

void HomingProjectile::Init(const glm::vec3& targetPosition, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, game::DamageType damageType, float damageReduction) {
    InitCommon(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    endPosition = targetPosition;
    havePosition = true;
    StartHoming();
}

void HomingProjectile::Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            game::DamageType damageType, float damageReduction) {
    InitCommon(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    // A body part hands over to the entity it stands for, so the missile follows that entity's
    // position and activity.
    if (target)
        if (const auto* part = target->GetComponent<BodyPartDamageReciever>(); part && part->RerouteEntity)
            target = part->RerouteEntity.Get();
    currentTarget.Reset(target);
    // Set even for a null target: FlyToTarget then finds nothing alive and ends the flight at the
    // waypoint, which currentTargetPos still holds.
    haveTarget = true;
    StartHoming();
}

void HomingProjectile::SetColliderEnabled(bool enabled) {
    if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(enabled);
}

void HomingProjectile::OnPhysicsStep() {
    if (isSimple) {
        // DeInit switched the collider off at the end of the last flight, so a reissued missile
        // starts unarmed and touches nothing until it has covered this distance.
        if (glm::distance(GetTransform().Position(), startPosition) >= SimpleArmingDistance) SetColliderEnabled(true);
        return;
    }
    if (homingToFirstPos)
        FlyFirstLeg();
    else if (homingToTarget && haveTarget)
        FlyToTarget();
    else if (homingToTarget && havePosition)
        FlyToPoint();
}

glm::vec3 HomingProjectile::Advance(const glm::vec3& to) {
    homingStep += engine::Time::DeltaTime() * Speed;
    // The fraction is taken over the way from the leg's start to where the goal is now: 6 units
    // flown are 0.75 of a leg of 8, and 0.6 once the target has moved out to 10.
    const float length = glm::distance(startPosition, to);
    // A leg of no length is flown at once.
    const float t = length > 0.f ? std::clamp(homingStep / length, 0.f, 1.f) : 1.f;
    // Arrival yields the goal itself rather than a computed point, so an exact comparison with it
    // holds and the first leg does not turn the missile towards its own position.
    const glm::vec3 position = t >= 1.f ? to : startPosition + (to - startPosition) * t;
    GetTransform().SetPosition(position);
    return position;
}

void HomingProjectile::FlyFirstLeg() {
    const glm::vec3 position = Advance(currentTargetPos);
    if (position != currentTargetPos) GetTransform().LookAt(currentTargetPos);
    if (glm::distance(position, currentTargetPos) > FirstPointReach) return;
    homingToFirstPos = false;
    homingToTarget = true;
    // Progress restarts together with the new start; keeping the old homingStep would skip that
    // much of the next leg at once.
    startPosition = position;
    homingStep = 0.f;
    SetColliderEnabled(true);
}

void HomingProjectile::FlyToTarget() {
    const HitEntity* target = currentTarget.Live();
    // A pooled target can still exist while inactive, so being alive is not enough.
    if (!target || !target->Owner().ActiveInHierarchy()) {
        // The target is gone or back in the pool: the rest of the way leads to where it was.
        haveTarget = false;
        havePosition = true;
        currentTarget.Reset();
        endPosition = currentTargetPos;
        startPosition = GetTransform().Position();
        homingStep = 0.f;
        FlyToPoint();
        return;
    }
    // Kept in the field because it becomes the end point if the target is gone at the next step.
    currentTargetPos = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const glm::vec3 position = Advance(currentTargetPos);
    if (position != target->GetTransform().Position()) GetTransform().LookAt(target->GetTransform());
}

void HomingProjectile::FlyToPoint() {
    if (GetTransform().Position() != endPosition) GetTransform().LookAt(endPosition);
    const glm::vec3 position = Advance(endPosition);
    if (glm::distance(position, endPosition) > EndPointReach) return;
    // Arrived without touching anything: nothing is left to do in flight.
    havePosition = false;
    DeInit();
}

void HomingProjectile::OnCollisionBegin(const engine::Collision& collision) {
    if (!InFlight()) return;
    const engine::Ref<HomingProjectile> self(this);
    HitDirectly(collision, DamageType::Explosion, currentOwner.Get(), ProjectileDamage, 0.f);
    if (self && InFlight()) onHit();
}

void HomingProjectile::onHit() {
    const engine::Ref<HomingProjectile> self(this);
    if (Explosion* explosion = ExplosionFromPool(ExplosionPrefab.Get(), GetTransform().Position()))
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange);
    if (self) DeInit();
}

void HomingProjectile::DeInit() {
    StopMoving(rigidbody.Get());
    SetColliderEnabled(false);
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
    currentOwner.Reset();
    currentTarget.Reset();
    // With the flags cleared, OnPhysicsStep moves nothing until the next Init.
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
}

}  // namespace game
