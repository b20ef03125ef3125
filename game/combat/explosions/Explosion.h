#pragma once
// A pooled explosion. Taken from the pool at a point and started with its initiator, it does
// all its work in that call: it plays its sound and visual through the scene's ExplosionSFX,
// hurts every damageable thing in range once, with the damage and force falling off linearly
// from the centre to the edge of the range, throws people into ragdolls, pushes ragdoll
// parts, city props and vehicles, and goes back to the pool. Walls on the blocker layers
// shield what stands behind them.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/explosions/Effect.h"
#include "game/player/body/DamageType.h"
#include "game/population/ForceMultipliers.h"

namespace engine {
class Body;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class HitEntity;
class PseudoDynamicObject;
class VehicleStatus;

class Explosion : public Effect {
public:
    // Lighter bodies are never pushed.
    static constexpr float MinMassToBeExploded = 4.5f;
    // Room kept in the list of entities already damaged by one explosion.
    static constexpr size_t ExplodedEntitiesCapacity = 100;

    // --- editor-set, in declaration order
    uint32_t AffectedLayerMask = 0;          // what the explosion reaches
    uint32_t ExplosionBlockerLayerMask = 0;  // what shields a target from it
    engine::TemplateRef ExplosionFxPrefab;   // the visual copy; none plays the player's own
    float ExplosionRange = 10.f;
    float MaxDamage = 100.f;
    game::DamageType DamageType = game::DamageType::Explosion;
    // People hit become ragdolls, and vehicles are pushed.
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.f;
    game::ForceMultipliers ForceMultipliers;

    // --- what the explosion is working on (read by tests and debug views)
    engine::Ref<HitEntity> explosionInitiator;
    glm::vec3 currentTargetPos{0.f};
    glm::vec3 currentDirection{0.f};
    float currentMaxDamage = 0.f;
    float currentForce = 0.f;
    float currentDistance = 0.f;
    float currentDamage = 0.f;

    // The three starts: each explodes at once and gives the explosion back to the pool.
    // Damage, range and force passed in serve this explosion only: the copy keeps its
    // authored values for its next use. Objects in `ignored` and everything under them are
    // left alone.
    using Effect::Init;
    void Init(HitEntity* initiator, std::span<engine::SceneObject* const> ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              std::span<engine::SceneObject* const> ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              std::span<engine::SceneObject* const> ignored = {});

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AffectedLayerMask", &Explosion::AffectedLayerMask);
        v.Field("ExplosionBlockerLayerMask", &Explosion::ExplosionBlockerLayerMask);
        v.Field("ExplosionFxPrefab", &Explosion::ExplosionFxPrefab);
        v.Field("ExplosionRange", &Explosion::ExplosionRange);
        v.Field("MaxDamage", &Explosion::MaxDamage);
        v.Field("DamageType", &Explosion::DamageType);
        v.Field("ChangeHumanOnRagdoll", &Explosion::ChangeHumanOnRagdoll);
        v.Field("MaxForce", &Explosion::MaxForce);
        v.Field("ForceMultipliers", &Explosion::ForceMultipliers);
    }

private:
    void Start(HitEntity* initiator, float maxDamage, float range, float force,
               std::span<engine::SceneObject* const> ignored);
    void ExplosionProcess(float range, float force, std::span<const engine::Ref<engine::SceneObject>> ignored);
    void ExplodeHitEntity(HitEntity& entity);
    void ExplodePDO(PseudoDynamicObject& prop);
    void ExplodeRagdollPart(engine::Collider& part);
    void PushVehicle(VehicleStatus& status);
    void PushRigidbody(engine::Body* body, const glm::vec3& force, const glm::vec3& torque);
    bool IsBlocked() const;
    bool AlreadyExploded(const HitEntity& entity) const;

    std::vector<engine::Ref<HitEntity>> explodedEntities;
    // Reused by every explosion of this copy: the overlap's answer, then the same colliders
    // held by reference while the hits run.
    std::vector<engine::Collider*> overlapped;
    std::vector<engine::Ref<engine::Collider>> targets;
};

// A copy of the explosion template from the pool at the point, ready to be started with one of
// its Init forms (the smash, the hero's landing and the projectiles take theirs this way); null
// without a pool or a template, or when the copy carries no Explosion.
Explosion* ExplosionFromPool(engine::SceneObject* prefab, const glm::vec3& position);

}  // namespace game
