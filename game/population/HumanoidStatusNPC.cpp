/*
 * Swaps a humanoid NPC for a ragdoll when it is knocked down or dies. The knock-down and the death
 * both end in the ReplaceOnRagdoll overload with the output argument, which takes a ragdoll from
 * the pool, copies the model's pose onto it and switches the NPC off. A living NPC then gets a
 * wake-up bridge, a dead one is laid to rest and its body returned after a delay. currentRagdoll
 * and currentWakeUper tie the NPC to its body, and at most one ragdoll is tied to it at a time.
 * Many calls can destroy objects, so references are checked again after them.
 */
#include "game/population/HumanoidStatusNPC.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/RagdollDrowning.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::HumanoidStatusNPC, "HumanoidStatusNPC");

namespace game {

void HumanoidStatusNPC::OnCreate() {
    BaseStatusNPC::OnCreate();
    if (SmallDynamicLayerNumber == -1) SmallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
}

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);
}

// Only lets go of the ragdoll and does not return it, so a body can lie on after its NPC is back
// in the pool.
void HumanoidStatusNPC::DeInit() {
    currentRagdoll.Reset();
    currentWakeUper.Reset();
    IsInWater = false;
}

void HumanoidStatusNPC::Drowning(float waterHeight, float drowningDamageCounter) {
    // Raised before the hit, because a ragdoll made while the hit is handled gets its drowning
    // component only when this is set.
    IsInWater = true;
    const engine::Ref<HumanoidStatusNPC> self(this);
    OnHit(DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    if (self) LastWaterHeight = waterHeight;
}

void HumanoidStatusNPC::OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                              const glm::vec3& hitVector, float defenceReduction) {
    const engine::Ref<HumanoidStatusNPC> self(this);
    // Reporting the attack may destroy the attacker or this NPC; a vanished attacker is then
    // passed on as null instead of a dangling pointer.
    const engine::Ref<HitEntity> attacker(owner);
    if (owner && owner->Faction == Faction::Player)
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(this);
    if (self) BaseStatusNPC::OnHit(damageType, attacker.Get(), damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnCollisionSpecific(const engine::Collision* collision) {
    (void)collision;
    // A living NPC falls with the chance to get up, a dead one without.
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

void HumanoidStatusNPC::OnDie() {
    if (Dead) return;
    const engine::Ref<HumanoidStatusNPC> self(this);
    // Every kill by the hero is a crime, whoever the victim: the police count bodies, not sides.
    if (const HitEntity* killer = LastHitOwner.Get(); killer && killer->Faction == Faction::Player) {
        if (GameManager* hub = GameManager::Instance()) hub->NPCDeathByPlayer(this);
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->CommitedACrime();
    }
    if (!self) return;
    if (!currentRagdoll) {
        ReplaceOnRagdoll(false);
    } else if (game::RagdollWakeUper* bridge = currentWakeUper.Get()) {
        // Killed while lying: the ragdoll stays down as the body, and lies for as long as a
        // dead one does.
        const engine::Ref<engine::SceneObject> lying = currentRagdoll;
        bridge->DeInitRagdoll(true, false, false, 0);
        if (!self) return;
        if (engine::SceneObject* ragdoll = lying.Get()) LayToRest(*ragdoll);
    }
    // Comes last because it gives the NPC back to the pool, while the ragdoll work above still
    // needs its pose, model and references.
    if (self) BaseStatusNPC::OnDie();
}

// --- ragdolls ----------------------------------------------------------------------------

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    engine::SceneObject* ignored = nullptr;
    ReplaceOnRagdoll(canWakeUp, ignored);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector) {
    engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    // Null when no new ragdoll was made, for instance because the NPC is already lying; the push
    // is then dropped.
    if (!ragdoll) return;
    if (engine::Transform* hips = ragdoll->GetTransform().FindChild(HipsPath))
        if (engine::Body* body = hips->Owner().GetComponent<engine::Body>())
            body->AddForce(forceVector, engine::ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, engine::SceneObject*& initedRagdoll) {
    ReplaceOnRagdoll(health > 0.f, initedRagdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initedRagdoll) {
    initedRagdoll = nullptr;
    engine::SceneObject* prefab = Ragdoll.Get();
    if (!prefab || currentRagdoll) return;
    // Only a final death, and not a transformer's, may swap in a ragdoll chosen by the last damage
    // type.
    if (!canWakeUp && !IsTransformer)
        if (PlayerDieManager* deaths = PlayerDieManager::Instance())
            if (engine::SceneObject* specific = deaths->GetSpecificRagdoll(LastDamageType)) prefab = specific;

    // The pool is asked before anything is registered: with nothing to give, the NPC stands on
    // (and a dying one still finishes its death).
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* ragdoll = pool ? pool->GetFromPool(prefab) : nullptr;
    if (!ragdoll) {
        engine::Log::Error("Current ragdoll for object " + Owner().Name() + " not inited!");
        return;
    }
    const engine::Ref<HumanoidStatusNPC> self(this);
    const engine::Ref<engine::SceneObject> ragdollRef(ragdoll);
    currentRagdoll.Reset(ragdoll);
    pool->AddBeforeReturnEvent(ragdoll, [self, ragdollRef](engine::SceneObject&) {
        // The NPC may have been issued again and have a new ragdoll by the time this one returns,
        // so the references are cleared only if they still mean this one.
        if (HumanoidStatusNPC* status = self.Get(); status && status->currentRagdoll.Get() == ragdollRef.Get()) {
            status->currentRagdoll.Reset();
            status->currentWakeUper.Reset();
        }
    });

    const engine::Transform& body = GetTransform();
    ragdoll->GetTransform().SetPositionAndRotation(body.Position(), body.Rotation());
    // The damage is capped so that a huge hit cannot fling the body without limit. If
    // VelocityTreshold were 20 and VelocityReduction 10, a hit of 50 along (1, 0, 0) would count
    // as 20 and give a speed of 2.
    ragdollStartVelocity = LastHitVector * std::min(LastDamage, VelocityTreshold) / VelocityReduction;
    LastDamage = std::min(LastDamage, VelocityTreshold);

    // Stays off until the whole pose is copied. Switching it on can run other code, hence the
    // check that follows.
    ragdoll->SetActive(false);
    const game::BaseNPC* host = BaseNPC.Get();
    if (const engine::SceneObject* model = host ? host->RootModel.Get() : nullptr)
        CopyTransformRecurse(model->GetTransform(), *ragdoll);
    else
        ragdoll->GetTransform().SetPositionAndRotation(body.Position(), body.Rotation());
    ragdoll->SetActive(true);
    if (!self || !ragdollRef) return;
    ragdoll->GetTransform().SetParent(nullptr);
    initedRagdoll = ragdoll;

    // The NPC is only hidden here, not returned to the pool, since a living one is to come back
    // through the bridge.
    Owner().SetActive(false);
    if (!self || !ragdollRef) {
        // The NPC may be gone while the ragdoll remains; the caller still gets whichever ragdoll
        // is alive.
        initedRagdoll = ragdollRef.Get();
        return;
    }
    engine::Transform* hips = ragdoll->GetTransform().FindChild(HipsPath);
    if (IsInWater && hips) {
        auto* drowning = hips->Owner().AddComponent<RagdollDrowning>();
        drowning->Init(hips->Owner().GetComponent<engine::Body>(), LastWaterHeight);
        // The component was added at run time, so it is destroyed before the return; otherwise the
        // next user of this pooled ragdoll would inherit it.
        pool->AddBeforeReturnEvent(ragdoll, [ref = engine::Ref<RagdollDrowning>(drowning)](engine::SceneObject& o) {
            if (RagdollDrowning* d = ref.Get()) o.GetWorld().Destroy(d);
        });
    }

    if (!canWakeUp) {
        LayToRest(*ragdoll);
        return;
    }
    engine::SceneObject* bridgeTemplate = RagdollWakeUper.Get();
    if (!bridgeTemplate) return;
    // A pooled ragdoll may still carry a bridge from earlier use, which is taken again instead of
    // adding a second.
    game::RagdollWakeUper* bridge = ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true);
    if (!bridge) {
        bridge = pool->GetFromPool<game::RagdollWakeUper>(bridgeTemplate);
        if (!bridge) {
            engine::Log::Error("NPC " + Owner().Name() + ": no get-up bridge for its ragdoll; it lies on");
            return;
        }
        engine::Transform& t = bridge->GetTransform();
        t.SetParent(hips ? hips : &ragdoll->GetTransform(), false);
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    currentWakeUper.Reset(bridge);
    bridge->Init(&Owner(), Health.Max, Health.Current, Defence, Faction);
}

void HumanoidStatusNPC::LayToRest(engine::SceneObject& ragdoll) {
    if (engine::Transform* hips = ragdoll.GetTransform().FindChild(HipsPath))
        game::RagdollWakeUper::SetupRagdollMark(&hips->Owner());
    // With a RagdollDestroyTime of zero or less no return is scheduled here, and the body stays.
    if (RagdollDestroyTime > 0.f)
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPoolWithDelay(&ragdoll, RagdollDestroyTime);
}

// Walks the ragdoll's bones and pairs them with the model's by name. A bone without a namesake
// keeps its template pose, as do the bones below it, because the walk stops there. Every body met
// gets the same start velocity, so the ragdoll sets off as one piece.
void HumanoidStatusNPC::CopyTransformRecurse(const engine::Transform& source, engine::SceneObject& target) {
    target.GetTransform().SetPositionAndRotation(source.Position(), source.Rotation());
    if (SmallDynamicLayerNumber >= 0) target.SetLayer(SmallDynamicLayerNumber);
    if (engine::Body* body = target.GetComponent<engine::Body>()) body->SetVelocity(ragdollStartVelocity);
    for (engine::Transform* child : target.GetTransform().Children())
        if (const engine::Transform* match = source.FindChild(child->Owner().Name()))
            CopyTransformRecurse(*match, child->Owner());
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const engine::SceneObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->GetTransform().FindChild(HipsPath) : nullptr;
}

}  // namespace game
