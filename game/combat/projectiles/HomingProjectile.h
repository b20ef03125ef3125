#pragma once
// A homing missile. A straight shot flies by its launcher's speed and arms its collider 1.2
// units from where it started. A homing shot first flies to a waypoint in front of the
// launcher (FirstPoint in the missile's own axes at launch) with its collider off, then
// chases its target: an entity, whose aim point it always reaches because each step's progress
// is measured against the current distance, or a point, where it stops and waits. Whatever it
// touches takes the direct hit, then it explodes with its template's force.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/player/body/HitEntity.h"

namespace game {

class HomingProjectile : public Projectile {
public:
    // Distance from the start at which a straight shot's collider is switched on.
    static constexpr float SimpleArmingDistance = 1.2f;
    // A leg ends this close to its waypoint, and the point leg this close to its point.
    static constexpr float FirstPointReach = 0.1f;
    static constexpr float EndPointReach = 0.01f;

    glm::vec3 FirstPoint{0.f};
    float Speed = 10.f;
    float homingStep = 0.f;
    engine::Ref<engine::Body> rigidbody;
    engine::Ref<HitEntity> currentOwner;
    glm::vec3 currentTargetPos{0.f};
    glm::vec3 endPosition{0.f};
    glm::vec3 startPosition{0.f};
    engine::Ref<HitEntity> currentTarget;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    bool isSimple = false;
    engine::Ref<engine::SphereCollider> sphereCollider;

    void onHit() override;
    void Init(HitEntity* owner) override;
    // The straight shot.
    void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, game::DamageType damageType,
              float damageReduction) override;
    // Homing to a point.
    void Init(const glm::vec3& targetPosition, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              game::DamageType damageType, float damageReduction);
    // Homing to an entity (a body part's for the one it stands for).
    void Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              game::DamageType damageType, float damageReduction);
    void DeInit() override;

    void OnPhysicsStep() override;
    void OnCollisionBegin(const engine::Collision& collision) override;

    template <class V>
    static void DescribeFields(V& v) {
        Projectile::DescribeFields(v);
        v.Field("FirstPoint", &HomingProjectile::FirstPoint);
        v.Field("Speed", &HomingProjectile::Speed);
    }

private:
    void InitCommon(HitEntity* owner, float explosionMaxDamage, float projectileDamage, game::DamageType damageType,
                    float damageReduction);
    void StartHoming();
    void SetColliderEnabled(bool enabled);
    // One step along the leg from startPosition to `to`: progress measured against the
    // current distance, at most the whole leg. Returns the new position.
    glm::vec3 Advance(const glm::vec3& to);
    void FlyFirstLeg();
    void FlyToTarget();
    void FlyToPoint();
};

}  // namespace game
