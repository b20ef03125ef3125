/*
 * Turns hits, collisions and fast movement into damage and reactions for an NPC, and handles its
 * death. A collision is weighed by CollisionImpact and, if strong enough, goes through OnHit,
 * which raises the alarm nearby before the damage lands; OnStatusAlarm passes an alarm on to the
 * host NPC. A once-a-second speed check shares the OnCollisionSpecific hook with collisions. Death
 * runs in a fixed order: base handling, drop, return to the pool. Steps that may destroy the
 * object are followed by a test of a Ref to it.
 */
#include "game/population/BaseStatusNPC.h"

#include <cmath>
#include <exception>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/population/BaseNPC.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::BaseStatusNPC, "BaseStatusNPC");

namespace game {

void BaseStatusNPC::OnCreate() {
    HitEntity::OnCreate();
    if (!BaseNPC) BaseNPC.Reset(GetComponent<game::BaseNPC>());
    isTransformer = Owner().GetComponentByTypeName("Transformer") != nullptr;
    if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.f);
    lastPosition = GetTransform().Position();
}

void BaseStatusNPC::OnEnable() {
    checkSpeedTimer = CheckSpeedTime;
    // Restarts the measurement from here, so that a move made while the NPC was disabled does not
    // count as speed at the next check.
    lastPosition = GetTransform().Position();
}

void BaseStatusNPC::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::Init() { Initialization(true); }

void BaseStatusNPC::DeInit() {}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (game::BaseNPC* host = BaseNPC.Get()) host->OnAlarm(disturber);
}

ActionType BaseStatusNPC::SmartActionType() const {
    const game::BaseNPC* host = BaseNPC.Get();
    const SpecificNPCLinks* links = host ? host->SpecificNpcLinks.Get() : nullptr;
    return links ? links->SmartActionType : ActionType::Neutral;
}

// --- hits and knocks --------------------------------------------------------------------

void BaseStatusNPC::OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                          const glm::vec3& hitVector, float defenceReduction) {
    const engine::Ref<BaseStatusNPC> self(this);
    // If the alarm destroys the attacker, the hit still lands, with a null owner.
    const engine::Ref<HitEntity> attacker(owner);
    // The alarm may switch controllers or end the NPC: the hit lands only on a status still there.
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, GetTransform().Position(), AlarmShoutRange);
    if (!self) return;
    HitEntity::OnHit(damageType, attacker.Get(), damage, hitPos, hitVector, defenceReduction);
}

// The impact is the part of the relative velocity along the contact normal: velocity (0, 0, 10)
// against normal (0, 0, -1) gives -10, returned as 10 when no multiplier applies. Both multipliers
// can apply to one knock. The zero-speed test avoids a division by zero.
float BaseStatusNPC::CollisionImpact(const engine::Collision& collision, const glm::vec3& forward) {
    if (collision.contacts.empty()) return 0.f;
    float impact = glm::dot(collision.relativeVelocity, collision.GetContact(0).normal);
    const engine::Collider* other = collision.collider;
    if (other && bigDynamicLayerNumber >= 0 && other->Owner().Layer() == bigDynamicLayerNumber)
        impact *= BigDynamicCollisionCounter;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed > 0.f && glm::dot(forward, collision.relativeVelocity / speed) > ForwardCollisionCone)
        impact *= ForwardCollisionCounter;
    // A knock hurts as much whichever way the contact's normal points: it never heals.
    return std::fabs(impact);
}

// Null when the other object belongs to no vehicle or the vehicle reports no driver; OnHit then
// raises no alarm and the damage has no owner.
HitEntity* BaseStatusNPC::FindCollisionDriver(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.object ? collision.object
                                                        : collision.collider ? &collision.collider->Owner() : nullptr;
    VehicleStatus* vehicle = other ? other->GetComponentInParent<VehicleStatus>() : nullptr;
    return vehicle ? vehicle->GetVehicleDriver() : nullptr;
}

void BaseStatusNPC::OnCollisionBegin(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    const float impact = CollisionImpact(collision, GetTransform().Forward());
    // An impact equal to the threshold already does damage.
    if (impact < CollisionDamageTreshold) return;
    const engine::ContactPoint& contact = collision.GetContact(0);
    const float normalLength = glm::length(contact.normal);
    const glm::vec3 normal = normalLength > 0.f ? contact.normal / normalLength : glm::vec3(0.f);
    const engine::Ref<BaseStatusNPC> self(this);
    OnHit(DamageType::Collision, FindCollisionDriver(collision), impact, contact.point, normal, 0.f);
    if (self) OnCollisionSpecific(&collision);
}

void BaseStatusNPC::OnCollisionSpecific(const engine::Collision* collision) { (void)collision; }

void BaseStatusNPC::VelocityCheck() {
    const float period = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.f;
    const glm::vec3 position = GetTransform().Position();
    // Only movement in the ground plane counts, so a straight drop gives no speed. Going from (0,
    // 0, 0) to (3, 5, 4) in a period of 1 gives 5 units per second, as the height is ignored.
    const float distance = glm::length(glm::vec2(position.x - lastPosition.x, position.z - lastPosition.z));
    // Updated during the grace time too, so the first real check measures one period and not the
    // whole wait.
    lastPosition = position;
    if (checkSpeedTimer > 0.f) {
        checkSpeedTimer -= period;
        return;
    }
    // Overrides of OnCollisionSpecific must accept null, which here means too fast a movement
    // without a collision.
    if (period > 0.f && distance / period > MinVelocityToFall) OnCollisionSpecific(nullptr);
}

// --- death and drops ----------------------------------------------------------------------

void BaseStatusNPC::DropPickup() {
    PickUpManager* pickups = PickUpManager::InstanceOrNull();
    if (!pickups) {
        engine::Log::Error("NPC " + Owner().Name() + ": the scene has no PickUpManager; nothing is dropped");
        return;
    }
    const engine::Transform& t = GetTransform();
    const glm::vec3 point = t.Position() + t.Right();
    const PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    try {
        // The limit is a fraction of the maximum, not a percentage: at 0.5 and a maximum of 100,
        // health of 50 or less earns a pack. This case comes before the game mode, and in a
        // Transformers game an NPC that is not a transformer otherwise drops nothing.
        if (hero && hero->Health.Current <= MinPlayerHealthProcentForHealthPack * hero->Health.Max) {
            pickups->GenerateHealthPackOnPoint(point, PickUpManager::HealthPackType::Random);
        } else if (const GameManager* hub = GameManager::Instance(); hub && hub->IsTransformersGame) {
            if (isTransformer) pickups->GenerateEnergyOnPoint(point);
        } else {
            pickups->GenerateMoneyOnPoint(point);
        }
    } catch (const std::exception& e) {
        // The exception stops here so that OnDie can still return the NPC to the pool.
        engine::Log::Error("NPC " + Owner().Name() + ": " + e.what());
    }
}

void BaseStatusNPC::OnDie() {
    // A repeated call on a dead NPC must not drop a second pickup or pool the object again.
    if (Dead) return;
    const engine::Ref<BaseStatusNPC> self(this);
    HitEntity::OnDie();
    if (!self) return;
    DropPickup();
    if (self) ReturnToPool();
}

void BaseStatusNPC::ReturnToPool() {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (pool && pool->ReturnToPool(&Owner())) return;
    // With no pool, or one that does not take the object, the NPC is switched off so that it still
    // leaves the scene.
    Owner().SetActive(false);
}

}  // namespace game
