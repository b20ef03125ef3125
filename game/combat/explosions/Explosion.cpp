/*
 * Carries out a pooled blast from start to return within one call. Each Init form leads to Start,
 * which shows the blast, runs ExplosionProcess over the colliders in range and hands the copy back
 * to the pool. For each collider the process fills the current* fields (point, direction,
 * distance, force, damage), and the Explode and Push methods read them, so those methods make
 * sense only inside that loop. Hits run game code that can destroy targets or the explosion
 * itself, hence the references checked after such calls.
 */
#include "game/combat/explosions/Explosion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/player/body/SpecificDamage.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::Explosion, "Explosion");

namespace game {

namespace {

// Colliders looked at per explosion before the buffer grows.
constexpr size_t kFirstOverlapCapacity = 64;

// Whether the object is one of the ignored ones or lies under one.
bool IsIgnored(const engine::SceneObject& object, std::span<const engine::Ref<engine::SceneObject>> ignored) {
    for (const engine::Ref<engine::SceneObject>& entry : ignored)
        if (const engine::SceneObject* o = entry.Get(); o && object.GetTransform().IsChildOf(o->GetTransform()))
            return true;
    return false;
}

}  // namespace

// The copy is placed without rotation and does nothing until one of the Init forms is called. A
// copy without an Explosion goes straight back, so a wrong template does not drain the pool.
Explosion* ExplosionFromPool(engine::SceneObject* prefab, const glm::vec3& position) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return nullptr;
    engine::SceneObject* copy = pool->GetFromPool(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!copy) return nullptr;
    if (auto* explosion = copy->GetComponent<Explosion>()) return explosion;
    engine::Log::Error("The template " + prefab->Name() + " has no Explosion");
    pool->ReturnToPool(copy);
    return nullptr;
}

void Explosion::OnCreate() {
    explodedEntities.reserve(ExplodedEntitiesCapacity);
    overlapped.reserve(kFirstOverlapCapacity);
}

void Explosion::Init(HitEntity* initiator, std::span<engine::SceneObject* const> ignored) {
    // Values the caller leaves out come from the authored fields; the longer forms replace them
    // for this call without writing to those fields.
    Start(initiator, MaxDamage, ExplosionRange, MaxForce, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     std::span<engine::SceneObject* const> ignored) {
    Start(initiator, maxDamage, explosionRange, MaxForce, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     std::span<engine::SceneObject* const> ignored) {
    Start(initiator, maxDamage, explosionRange, explosionForce, ignored);
}

void Explosion::Start(HitEntity* initiator, float maxDamage, float range, float force,
                      std::span<engine::SceneObject* const> ignored) {
    // Both the effect call and the hits can destroy this component; after each, self is tested
    // before any member is touched.
    const engine::Ref<Explosion> self(this);
    explosionInitiator.Reset(initiator);
    // Damage is kept in a member because the loop scales it for each target; range and force
    // travel as arguments.
    currentMaxDamage = maxDamage;

    if (ExplosionSFX* sfx = ExplosionSFX::Instance())
        sfx->Emit(GetTransform().Position(), ExplosionFxPrefab.Get());
    else
        engine::Log::Error("Explosion " + Owner().Name() + ": the scene has no ExplosionSFX, the explosion is not shown");
    if (!self) return;

    // The caller's objects are held by reference: a hit may destroy any of them.
    std::vector<engine::Ref<engine::SceneObject>> ignoredObjects(ignored.begin(), ignored.end());
    ExplosionProcess(range, force, ignoredObjects);
    if (!self) return;

    // Dropped before the return, so a copy waiting in the pool does not keep the last initiator.
    explosionInitiator.Reset();
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->ReturnToPool(&Owner());
    else
        engine::Log::Error("Explosion " + Owner().Name() + ": there is no pool to return to");
}

void Explosion::ExplosionProcess(float range, float force,
                                 std::span<const engine::Ref<engine::SceneObject>> ignored) {
    explodedEntities.clear();
    explodedEntities.reserve(ExplodedEntitiesCapacity);
    // Written as a negation so that a NaN range leaves here as well.
    if (!(range > 0.f)) return;  // a range of nothing reaches nothing (and divides by nothing)

    const glm::vec3 centre = GetTransform().Position();
    // Uses the whole capacity, so a buffer that grew in an earlier blast starts at its grown size.
    overlapped.resize(std::max(overlapped.capacity(), kFirstOverlapCapacity));
    int found = 0;
    while (true) {
        found = engine::Physics::OverlapSphereNonAlloc(centre, range, overlapped, AffectedLayerMask);
        // A full buffer may mean that colliders were left out, so the query is repeated with twice
        // the room: 64 found in 64 slots asks again with 128. Only an answer that leaves a free
        // slot is taken as complete.
        if (size_t(found) < overlapped.size()) break;
        overlapped.resize(overlapped.size() * 2);
    }
    // Held by reference from here on: the hits below run game code that may destroy anything.
    targets.clear();
    for (int i = 0; i < found; ++i) targets.emplace_back(overlapped[size_t(i)]);

    const engine::Ref<Explosion> self(this);
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Collider* collider = targets[i].Get();
        if (!collider) continue;
        engine::SceneObject& object = collider->Owner();
        if (!ignored.empty() && IsIgnored(object, ignored)) continue;

        // Distance is measured to the nearest point of the collider's bounds, not to its pivot, so
        // a large object is judged by its near side.
        currentTargetPos = collider->ClosestPointOnBounds(centre);
        currentDirection = currentTargetPos - centre;
        currentDistance = glm::length(currentDirection);
        // A centre inside the bounds gives distance 0; the direction is then zero rather than a
        // division by zero, and the factor below is a full 1.
        currentDirection = currentDistance > 1e-5f ? currentDirection / currentDistance : glm::vec3(0.f);
        // With range 10 and a target at 2.5 the factor is 0.75: damage 100 becomes 75 and force
        // 1000 becomes 750. At the edge both reach 0.
        const float factor = 1.f - currentDistance / range;
        currentForce = force * factor;
        currentDamage = currentMaxDamage * factor;

        // One collider takes one branch, so the order decides. A body part without a RerouteEntity
        // ends the chain and does nothing, even if its object also has a HitEntity.
        if (auto* prop = object.GetComponent<PseudoDynamicObject>()) {
            ExplodePDO(*prop);
        } else if (auto* part = object.GetComponent<BodyPartDamageReciever>()) {
            if (HitEntity* entity = part->RerouteEntity.Get()) ExplodeHitEntity(*entity);
        } else if (auto* entity = object.GetComponent<HitEntity>()) {
            ExplodeHitEntity(*entity);
        } else if (object.GetComponent<RagdollMark>()) {
            ExplodeRagdollPart(*collider);
        }
        if (!self) return;
    }
    // Lets go of the targets before the copy is pooled; the vectors keep their capacity for the
    // next blast.
    targets.clear();
    explodedEntities.clear();
}

// Tests the line from the centre to currentTargetPos, so the answer belongs to the collider now
// being handled.
bool Explosion::IsBlocked() const {
    return engine::Physics::Linecast(GetTransform().Position(), currentTargetPos, nullptr, ExplosionBlockerLayerMask);
}

// One entity can own several colliders in range; this search keeps it to one hit. References to
// destroyed entities match nothing.
bool Explosion::AlreadyExploded(const HitEntity& entity) const {
    return std::any_of(explodedEntities.begin(), explodedEntities.end(),
                       [&](const engine::Ref<HitEntity>& e) { return e.Get() == &entity; });
}

void Explosion::ExplodeHitEntity(HitEntity& entity) {
    // The line test comes last, after the cheaper ones. A blocked entity is not recorded, so
    // another of its colliders with a clear line can still bring the hit.
    if (!entity.Enabled() || AlreadyExploded(entity) || IsBlocked()) return;
    const engine::Ref<HitEntity> target(&entity);
    explodedEntities.push_back(target);
    entity.OnHit(DamageType, explosionInitiator.Get(), currentDamage, currentTargetPos, currentDirection, 0.f);
    // OnHit may have destroyed the entity, so it is used again only while the reference is live.
    if (!ChangeHumanOnRagdoll || !target.Live()) return;

    // The added unit of Up gives a small lift even when the direction or the scaled force is zero.
    const glm::vec3 forceVector = ForceMultipliers.human * currentForce * currentDirection + engine::Vector::Up;
    if (auto* human = dynamic_cast<Human*>(&entity)) {
        // Death is checked after the damage, so someone this hit has killed is not turned into a
        // ragdoll here.
        if (!human->IsDead() && !human->RDExpInvul()) human->ReplaceOnRagdoll(true, forceVector, false);
    } else if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(&entity)) {
        if (!npc->IsDead() && npc->Ragdollable) npc->ReplaceOnRagdoll(true, forceVector);
    } else if (auto* ragdoll = dynamic_cast<RagdollStatus*>(&entity)) {
        PushRigidbody(ragdoll->GetComponentInParent<engine::Body>(),
                      ForceMultipliers.ragdoll * currentForce * currentDirection, glm::vec3(0.f));
    } else if (auto* vehicle = dynamic_cast<VehicleStatus*>(&entity)) {
        PushVehicle(*vehicle);
    }
}

void Explosion::PushVehicle(VehicleStatus& status) {
    DrivableVehicle* vehicle = status.RootDrivableVehicle();
    if (!vehicle || status.GetComponentInParent<SpecificDamage>()) return;
    engine::Body* body = vehicle->MainRigidbody();
    if (!body) return;
    // A tank takes the heavy-vehicle share of the blast, every other vehicle the car's.
    const float k = dynamic_cast<DrivableTank*>(vehicle) ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
    // The upward share varies by blast. With k 1, force 750, direction (1, 0, 0) and r 0.5, the
    // push is (750, 375, 0).
    const float r = engine::Random::Range(0.3f, 1.f);
    // The sign picks which way the vehicle rolls, depending on whether the hit point lies below
    // the centre. The axis is horizontal and square to the blast; straight up or down the cross
    // product is zero and there is no torque.
    const float s = currentDirection.y < 0.f ? 1.f : -1.f;
    const glm::vec3 force = k * currentForce * (currentDirection + engine::Vector::Up * r);
    const glm::vec3 torque = k * currentForce * s * glm::cross(currentDirection, engine::Vector::Up) * body->Mass();
    PushRigidbody(body, force, torque);
}

void Explosion::ExplodePDO(PseudoDynamicObject& prop) {
    // Props do not go through PushRigidbody, so the shield test is made here and the least mass
    // does not apply.
    if (IsBlocked()) return;
    prop.ReplaceOnDynamic(ForceMultipliers.PDO * currentForce * currentDirection, glm::vec3(0.f));
}

// Ragdoll parts are not listed in explodedEntities: each collider reached gets its own push,
// scaled by its own distance.
void Explosion::ExplodeRagdollPart(engine::Collider& part) {
    // An explosion that carries a wake-up bridge of its own keeps it down.
    if (auto* wakeUper = GetComponentInChildren<RagdollWakeUper>()) wakeUper->SetRagdollWakeUpStatus(false);
    PushRigidbody(part.AttachedBody(), ForceMultipliers.ragdoll * currentForce * currentDirection, glm::vec3(0.f));
}

void Explosion::PushRigidbody(engine::Body* body, const glm::vec3& force, const glm::vec3& torque) {
    // Mass is compared with a strict less-than, so a body of exactly 4.5 is pushed.
    if (!body || IsBlocked() || body->Mass() < MinMassToBeExploded) return;
    body->AddForce(force, engine::ForceMode::Impulse);
    // Torque shorter than about 1e-5 counts as none, which covers callers that pass a zero vector.
    if (glm::dot(torque, torque) >= 1e-10f) body->AddTorque(torque, engine::ForceMode::Impulse);
}

}  // namespace game
