/*
 * Turns a shot into a pooled projectile or, at point-blank range, into an immediate hit and blast.
 * The attack methods get their projectile from LaunchPrepared, which ties the pool request to the
 * base class's PrepareAttack, then give it speed and damage through Fire or the missile's own
 * Init, and raise the alarm last. Event handlers and hits run in the middle of this and may
 * destroy the gun, the shooter or the projectile, so these are held as Ref and tested again before
 * use.
 */
#include "game/combat/weapons/RangeWeaponProjectile.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/player/body/HitEntity.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RangeWeaponProjectile, "RangeWeaponProjectile");

namespace game {

glm::vec3 RangeWeaponProjectile::BaseVelocity() const {
    const engine::Body* body = BaseRigidbody.Get();
    return body ? body->Velocity() : glm::vec3(0.f);
}

Projectile* RangeWeaponProjectile::TemplateProjectile() const {
    engine::SceneObject* prefab = Projectile.Get();
    return prefab ? prefab->GetComponent<game::Projectile>() : nullptr;
}

Projectile* RangeWeaponProjectile::Launch() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = Projectile.Get();
    if (!pool || !prefab) return nullptr;
    if (!TemplateProjectile()) {
        engine::Log::Error("Launcher " + Owner().Name() + ": the template " + prefab->Name() + " has no Projectile");
        return nullptr;
    }
    const engine::Transform* muzzle = Muzzle ? Muzzle.Get() : &GetTransform();
    return pool->GetFromPool<game::Projectile>(prefab, muzzle->Position(), muzzle->Rotation());
}

game::Projectile* RangeWeaponProjectile::LaunchPrepared() {
    // Asked before the pool, so a gun that is cooling down, reloading or blocked by a friend
    // issues no projectile and logs no warning. PrepareAttack asks again before it spends
    // anything.
    if (GetRangedAttackState() != RangedAttackState::Shoot) return nullptr;
    const engine::Ref<game::Projectile> issued(Launch());
    if (!issued.Live()) {
        engine::Log::Warning("Launcher " + Owner().Name() + ": no projectile to fire, the shot is not made");
        return nullptr;
    }
    const engine::Ref<RangeWeaponProjectile> self(this);
    const bool prepared = PrepareAttack();
    // Read again because PrepareAttack raises events whose handlers may have destroyed the issued
    // projectile; then there is nothing to give back to the pool either.
    game::Projectile* projectile = issued.Live();
    if (prepared && self && projectile) return projectile;
    if (projectile)
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&projectile->Owner());
    return nullptr;
}

void RangeWeaponProjectile::ExplodeAt(HitEntity* victim, const glm::vec3& point, const glm::vec3& direction) {
    const game::Projectile* shell = TemplateProjectile();
    if (!shell) return;
    // Read before the hit: it runs game code that may change anything.
    const float projectileDamage = shell->ProjectileDamage;
    const DamageType type = shell->HitDamageType;
    const float explosionDamage = shell->ExplosionDamage, range = shell->ExplosionRange, force = shell->ExplosionForce;
    const engine::Ref<engine::SceneObject> blast(shell->ExplosionPrefab.Get());
    const engine::Ref<RangeWeaponProjectile> self(this);
    if (victim) victim->OnHit(type, WeaponOwner(), projectileDamage, point, direction, 0.f);
    // OnHit may have destroyed this gun, and the blast still needs WeaponOwner.
    if (!self) return;
    if (Explosion* explosion = ExplosionFromPool(blast.Get(), point))
        explosion->Init(WeaponOwner(), explosionDamage, range, force);
}

void RangeWeaponProjectile::Fire(game::Projectile& projectile, const glm::vec3& direction) {
    // The lift scales with the speed: at a ProjectileSpeedRate of 50 and a CurveRate of 0.1, a
    // launch gets 50 along the direction and 5 upwards, plus the carrier's velocity. A projectile
    // without a Body gets no push but is still initialised.
    if (engine::Body* body = projectile.GetComponent<engine::Body>())
        body->AddForce(BaseVelocity() + ProjectileSpeedRate * (direction + CurveRate * engine::Vector::Up),
                       engine::ForceMode::VelocityChange);
    projectile.Init(WeaponOwner(), game::Projectile::KeepTemplateValue, Damage, WeaponDamageType, DefenceIgnorence);
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (GetRangedAttackState() != RangedAttackState::Shoot) return;
    TargetManager* aim = TargetManager::Instance();
    if (!aim) return;
    const engine::Ref<RangeWeaponProjectile> self(this);
    const engine::Ref<HitEntity> shooter(owner);
    glm::vec3 direction(0.f);
    // The shared result is copied before anything else casts.
    const CastResult result = aim->ShootFromCamera(owner, ScatterVector(), direction, AttackDistance, this, true);
    const engine::Camera* camera = aim->GameCamera();
    if (!camera) return;  // no shot was made (the aiming service said so)
    // With nothing hit, the aim point lies 100 units from the camera along the shot, so the launch
    // below still has a point to head for.
    const glm::vec3 aimPoint = result.TargetObject ? result.HitPosition
                                                   : camera->GetTransform().Position() + direction * AimDistanceWithoutHit;
    if (result.RayLength < MinDistanceForShoot) {
        // Too close to launch: the blow and the blast land where the gun points.
        const engine::Ref<HitEntity> victim(result.HitEntity.Get());
        // This path takes nothing from the pool, so it calls PrepareAttack itself; a refusal or a
        // destroyed gun ends the shot without a blast or an alarm.
        if (!PrepareAttack() || !self) return;
        ExplodeAt(victim.Get(), aimPoint, direction);
    } else if (game::Projectile* projectile = LaunchPrepared()) {
        const glm::vec3 forward = Muzzle ? Muzzle->Forward() : GetTransform().Forward();
        // Measured from the projectile rather than the camera, so the line from a muzzle that sits
        // beside the line of sight still meets the aim point.
        glm::vec3 launch = aimPoint - projectile->GetTransform().Position();
        // A point behind the muzzle (the crosshair on something behind the gun) takes the shot's line.
        if (glm::dot(launch, forward) < 0.f) launch = direction;
        Fire(*projectile, engine::Vector::Normalized(launch));
    } else {
        return;
    }
    if (self) OnShootAlarm(shooter.Get(), nullptr);
}

// Flies along the given direction without scatter, crosshair or the point-blank test;
// LaunchPrepared does the state check.
void RangeWeaponProjectile::Attack(HitEntity* owner, const glm::vec3& direction) {
    const engine::Ref<RangeWeaponProjectile> self(this);
    const engine::Ref<HitEntity> shooter(owner);
    game::Projectile* projectile = LaunchPrepared();
    if (!projectile) return;
    Fire(*projectile, engine::Vector::Normalized(direction));
    if (self) OnShootAlarm(shooter.Get(), nullptr);
}

// Tests the template before LaunchPrepared, so one without a HomingProjectile costs no ammunition.
// A null template passes this test and fails in Launch instead; the cast of the null result then
// ends the shot.
template <class Aim>
bool RangeWeaponProjectile::LaunchHoming(Aim&& aim) {
    engine::SceneObject* prefab = Projectile.Get();
    if (prefab && !prefab->GetComponent<HomingProjectile>()) {
        engine::Log::Error("Launcher " + Owner().Name() + ": the template " + prefab->Name() +
                           " has no HomingProjectile, no homing shot is made");
        return false;
    }
    auto* missile = dynamic_cast<HomingProjectile*>(LaunchPrepared());
    if (!missile) return false;
    aim(*missile);
    return true;
}

// Fire is not used for missiles: they get their target and damage from Init, and neither launch
// speed nor carrier velocity is added here.
void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const glm::vec3& targetPosition) {
    const engine::Ref<RangeWeaponProjectile> self(this);
    const engine::Ref<HitEntity> shooter(owner);
    const bool launched = LaunchHoming([&](HomingProjectile& missile) {
        missile.Init(targetPosition, WeaponOwner(), game::Projectile::KeepTemplateValue, Damage, WeaponDamageType,
                     DefenceIgnorence);
    });
    if (launched && self) OnShootAlarm(shooter.Get(), nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    if (owner == target) {
        // No missile at the shooter himself; the shot is spent all the same.
        PrepareAttack();
        return;
    }
    const engine::Ref<RangeWeaponProjectile> self(this);
    const engine::Ref<HitEntity> shooter(owner);
    // Read again inside the lambda, which runs after PrepareAttack's handlers, so a target they
    // destroyed is not passed on through the raw pointer.
    const engine::Ref<HitEntity> chased(target);
    const bool launched = LaunchHoming([&](HomingProjectile& missile) {
        missile.Init(chased.Get(), WeaponOwner(), game::Projectile::KeepTemplateValue, Damage, WeaponDamageType,
                     DefenceIgnorence);
    });
    if (launched && self) OnShootAlarm(shooter.Get(), chased.Get());
}

}  // namespace game
