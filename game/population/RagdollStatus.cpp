/*
 * Gives a lying ragdoll one health shared by its bones. Init sets the health and fits receivers to
 * the named bones; their hits come back through OnHit, and damage and death are passed on to the
 * wake-up bridge and, through it, to the entity the ragdoll stands for. The wake-up check reads
 * the receivers' speeds and tells the bridge when the body lies still. Init appends to
 * damageRecievers, so DeInit has to run before the next Init.
 */
#include "game/population/RagdollStatus.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/sensors/CharacterWaterSensor.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RagdollStatus, "RagdollStatus");

namespace game {

void RagdollStatus::Init(float maxHp, float currentHp, const game::Defence& newDefence, engine::SceneObject* root,
                         game::Faction newFaction) {
    mainRootObject.Reset(root);
    EntityManager::Instance().RegisterLivingRagdoll(*this);
    wakeUper.Reset(GetComponent<RagdollWakeUper>());

    Health.Setup(currentHp, maxHp);
    Defence = newDefence;
    Faction = newFaction;
    // A pooled status may have died in an earlier life.
    Dead = false;
    RagdollWakeUper* bridge = wakeUper.Get();
    // Has to follow the bridge lookup above: the bridge tells whether this is the player's
    // ragdoll, and without one the NPC limit applies.
    canNotWakeUpSpeed = bridge && bridge->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;

    // DeInit empties this list, so a reused ragdoll collects its bodies afresh from the root given
    // now.
    if (rigidbodies.empty()) CollectRigidbodies();
    if (CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);

    engine::Transform* rootParent = root ? &root->GetTransform() : nullptr;
    // A copy, so that the loop stays valid even if fitting the bones changes rigidbodies.
    const std::vector<engine::Ref<engine::Body>> bodies = rigidbodies;
    for (const auto& ref : bodies) {
        engine::Body* body = ref.Get();
        if (!body) continue;
        engine::SceneObject& bone = body->Owner();
        const std::string& name = bone.Name();
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) == SourcedBonesNames.end()) continue;
        RagdollDamageReciever* reciever = bone.GetComponent<RagdollDamageReciever>();
        if (!reciever) reciever = bone.AddComponent<RagdollDamageReciever>();
        damageRecievers.emplace_back(reciever);
        reciever->RdStatus.Reset(this);
        reciever->Faction = newFaction;
        reciever->SetNPCShootVectorOffset(glm::vec3(0.f));
        reciever->rootParent.Reset(rootParent);
        reciever->DamageMultiplier = name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        reciever->SetBodyPartRigidbody(body);
        // A ragdoll without a chest sensor template fits the receivers alone. A pool that gives
        // no sensor leaves the chest without one, but every bone keeps its receiver: a lying
        // body is never unhittable.
        if (name != ChestName || !BoneSource.Get()) continue;
        PoolManager* pool = PoolManager::InstanceOrNull();
        engine::SceneObject* sensor = pool ? pool->GetFromPool(BoneSource.Get()) : nullptr;
        if (!sensor) {
            engine::Log::Error("Ragdoll " + Owner().Name() + ": the pool gave no chest sensor; the chest goes without one");
            continue;
        }
        sensor->GetTransform().SetParent(&bone.GetTransform(), false);
        // Position and rotation are both reset, so the sensor sits exactly on the chest whatever
        // pose it came out of the pool with.
        sensor->GetTransform().SetLocalPosition(glm::vec3(0.f));
        sensor->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        reciever->RecieverSensor.Reset(sensor);
    }
}

void RagdollStatus::DeInit() {
    // Taken out of the member first, so that code run by the returns and destructions below finds
    // no half-dismantled receivers there.
    const std::vector<engine::Ref<RagdollDamageReciever>> recievers = std::move(damageRecievers);
    damageRecievers.clear();
    for (const auto& ref : recievers) {
        RagdollDamageReciever* reciever = ref.Get();
        if (!reciever) continue;
        // The pooled sensor goes back before its receiver is destroyed, because the receiver holds
        // the reference to it. That return may run other code, hence the second lookup before
        // Destroy.
        reciever->DeInit();
        if (RagdollDamageReciever* still = ref.Get()) Owner().GetWorld().Destroy(still);
    }
    rigidbodies.clear();
    EntityManager::Instance().UnregisterRagdoll(*this);
}

void RagdollStatus::CollectRigidbodies() {
    rigidbodies.clear();
    engine::SceneObject* root = mainRootObject.Get();
    if (!root) return;
    for (engine::Body* body : root->GetComponentsInChildren<engine::Body>(true)) rigidbodies.emplace_back(body);
}

void RagdollStatus::ApplyForce(engine::Body* appliedBodyPart, const glm::vec3& force) {
    if (rigidbodies.empty()) CollectRigidbodies();
    // Every body gets the push as a change of velocity, independent of its mass, so the ragdoll
    // moves as a whole; the body that was hit gets it times ToSpecificBodyForceCounter.
    for (const auto& ref : rigidbodies)
        if (engine::Body* body = ref.Get())
            body->AddForce(body == appliedBodyPart ? force * ToSpecificBodyForceCounter : force,
                           engine::ForceMode::VelocityChange);
}

void RagdollStatus::OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                          const glm::vec3& hitVector, float defenceReduction) {
    const engine::Ref<RagdollStatus> self(this);
    // Copied to the origin before the base hit, since that hit may already kill and the origin's
    // death should find the value in place.
    if (RagdollWakeUper* bridge = wakeUper.Get())
        if (HitEntity* origin = bridge->OriginHitEntity()) origin->KilledByAbillity = KilledByAbillity;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (!self.Get()) return;
    // The bridge gets the damage as it was passed in, before any reduction by the base hit.
    if (RagdollWakeUper* bridge = wakeUper.Get()) bridge->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
    // Set before any other call, so that a Drowning arriving during the calls below stops at its
    // own check and does not start a second death.
    Dead = true;
    const engine::Ref<RagdollStatus> self(this);
    RagdollWakeUper* bridge = wakeUper.Get();
    if (!bridge) return;
    const engine::Ref<RagdollWakeUper> bridgeRef(bridge);
    if (HitEntity* origin = bridge->OriginHitEntity()) {
        origin->KilledByAbillity = KilledByAbillity;
        // The origin dies by the hand of whoever hit the ragdoll last, so the kill goes to the
        // right attacker.
        origin->Die(LastHitOwner.Get());
    }
    // The origin's death may have ended this status or the bridge, so both are looked up again.
    // The player's ragdoll is not ended here.
    bridge = bridgeRef.Get();
    if (!self.Get() || !bridge || bridge->IsPlayer()) return;
    bridge->DeInitRagdoll(true, true, false, 0);
}

// Water kills a ragdoll outright: the damage counter is ignored and OnDie is called without
// lowering the health. The bridge hears of the water even when the ragdoll is already dead, but
// the rest happens only once.
void RagdollStatus::Drowning(float waterDepth, float /*drowningDamageCounter*/) {
    const engine::Ref<RagdollStatus> self(this);
    if (RagdollWakeUper* bridge = wakeUper.Get()) bridge->Drowning(waterDepth);
    if (!self.Get() || Dead) return;
    OnDie();
    if (!self.Get()) return;
    // The bodies are searched from the root again, not taken from rigidbodies, because DeInit
    // empties that list and may have run during the death.
    if (engine::SceneObject* root = mainRootObject.Get())
        for (engine::Body* body : root->GetComponentsInChildren<engine::Body>(true)) {
            body->SetVelocity(glm::vec3(0.f));
            body->SetAngularVelocity(glm::vec3(0.f));
        }
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!Owner().ActiveInHierarchy()) return;
    // Leaves at most one check running; a new call starts the first wait over.
    StopRoutine(wakeUpCheck);
    wakeUpCheck = StartRoutine(WakeUpCheck());
}

// Polls until the body is still, then tells the bridge once and ends. While it moves, the bridge
// gets a TryWakeup each round.
engine::Routine RagdollStatus::WakeUpCheck() {
    co_await engine::WaitSeconds{BeginCheckWakeUpAbilityTime};
    for (;;) {
        bool moving = false;
        const std::vector<engine::Ref<RagdollDamageReciever>> recievers = damageRecievers;
        // One bone above the limit is enough to count as moving. With no receivers left, the body
        // counts as still.
        for (const auto& ref : recievers)
            if (RagdollDamageReciever* reciever = ref.Get(); reciever && reciever->Magnitude() > canNotWakeUpSpeed) {
                moving = true;
                break;
            }
        // Looked up afresh each round, since the bridge may have gone during the wait.
        RagdollWakeUper* bridge = wakeUper.Get();
        if (!moving) {
            if (bridge) bridge->SetRagdollWakeUpStatus(true);
            co_return;
        }
        if (bridge) bridge->TryWakeup();
        co_await engine::WaitSeconds{CheckWakeUpAbilityPeriod};
    }
}

}  // namespace game
