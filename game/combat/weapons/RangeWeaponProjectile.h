#pragma once
// A launcher: instead of rays it fires pooled projectiles (rockets, grenades, acid shells,
// homing missiles) from its muzzle towards the point under the crosshair, adding the velocity
// of what carries it. Fired at something less than a unit away, nothing flies: the target
// takes the projectile's direct hit and its explosion goes off there at once. Homing missiles
// are sent after an entity or to a point.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Body.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace game {

class Projectile;

class RangeWeaponProjectile : public RangedWeapon {
public:
    // Closer than this, the shot explodes where it is aimed without a projectile.
    static constexpr float MinDistanceForShoot = 1.f;
    // How far along the shot the aim point lies when the crosshair's cast hits nothing.
    static constexpr float AimDistanceWithoutHit = 100.f;

    // --- fields, in declaration order
    // The projectile template (with a Projectile).
    engine::TemplateRef Projectile;
    float ProjectileSpeedRate = 50.0f;
    // How much each launch is lifted (a grenade's arc).
    float CurveRate = 0.f;
    // The body whose velocity launches carry (the vehicle the launcher sits on).
    engine::Ref<engine::Body> BaseRigidbody;

    // The hero's aimed launch towards the point under the crosshair.
    void Attack(HitEntity* owner) override;
    // A launch along a direction.
    void Attack(HitEntity* owner, const glm::vec3& direction) override;
    using RangedWeapon::Attack;
    // A homing missile to a point, or chasing an entity (never the shooter himself).
    void HomingAttack(HitEntity* owner, const glm::vec3& targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);

    template <class V>
    static void DescribeFields(V& v) {
        RangedWeapon::DescribeFields(v);
        v.Field("Projectile", &RangeWeaponProjectile::Projectile);
        v.Field("ProjectileSpeedRate", &RangeWeaponProjectile::ProjectileSpeedRate);
        v.Field("CurveRate", &RangeWeaponProjectile::CurveRate);
        v.Field("BaseRigidbody", &RangeWeaponProjectile::BaseRigidbody);
    }

private:
    glm::vec3 BaseVelocity() const;
    // The template's projectile component, or null.
    game::Projectile* TemplateProjectile() const;
    // A projectile copy at the muzzle (its position and rotation), or null.
    game::Projectile* Launch();
    // A shot's projectile: issued first, so that a shot the pool cannot serve spends nothing,
    // then the shot is prepared (its ammunition spent). None when no shot is made; a projectile
    // issued for a shot that was not made goes back.
    game::Projectile* LaunchPrepared();
    // The template's direct hit on the entity and its explosion at the point, with no flight.
    void ExplodeAt(HitEntity* victim, const glm::vec3& point, const glm::vec3& direction);
    // The velocity change of a launch along the (unit) direction, lifted by the curve, and the
    // projectile started with this gun's damage.
    void Fire(game::Projectile& projectile, const glm::vec3& direction);
    // A homing missile at the muzzle aimed by `aim`; false when the template carries none.
    template <class Aim>
    bool LaunchHoming(Aim&& aim);
};

}  // namespace game
