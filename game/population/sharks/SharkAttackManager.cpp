/*
 * Runs a shark that chases the hero once something tagged Player enters its trigger, bites within
 * reach and dies a set time after its first bite. OnFrame renews the chase while the agent is
 * enabled; AttackStart and AttackEnded open and close the bite trigger, and the first AttackStart
 * also starts the death timer. Enabling the object resets all of this, so a shark can be used
 * again.
 */
#include "game/population/sharks/SharkAttackManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/shell/DangerIndicator.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::SharkAttackManager, "SharkAttackManager");

namespace game {

void SharkAttackManager::SetBool(const char* name, bool value) {
    if (engine::Animator* animator = animatorController.Get()) animator->SetBool(name, value);
}

void SharkAttackManager::OnEnable() { ResetShark(); }

void SharkAttackManager::ResetShark() {
    followPlayer = false;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
    isDead = false;
    if (engine::SceneObject* jaws = attackTrigger.Get()) jaws->SetActive(false);
    SetBool("Attack", false);
    SetBool("Die", false);
    // A timer left from the previous life would otherwise kill the shark soon after it is enabled
    // again.
    StopRoutine(deathRoutine);
    deathRoutine = {};
}

void SharkAttackManager::OnTriggerBegin(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    engine::Log::Info("Collided with player");
    followPlayer = true;
}

void SharkAttackManager::OnFrame() {
    const engine::NavMeshAgent* a = agent.Get();
    if (followPlayer && a && a->Enabled()) FollowPlayer();
}

void SharkAttackManager::FollowPlayer() {
    engine::NavMeshAgent* a = agent.Get();
    GameManager* hub = GameManager::Instance();
    const engine::Transform* hero = hub ? hub->Characters.Get() : nullptr;
    if (!a || !hero) return;
    a->SetDestination(hero->Position());
    // While a path is still being computed the remaining distance may not belong to it, so the
    // shark does not count as close yet.
    const bool close = !a->PathPending() && a->RemainingDistance() <= BiteDistance;
    a->SetIsStopped(close);
    SetBool("Attack", close);
}

void SharkAttackManager::DamagePlayer(engine::Collider& other) {
    if (HitEntity* health = other.Owner().GetComponent<HitEntity>()) health->OnHitCustom(damageAmount);
}

void SharkAttackManager::AttackStart() {
    const engine::Ref<SharkAttackManager> self(this);
    if (DangerIndicator* warning = DangerIndicator::Instance()) warning->Activate("");
    if (!self.Get()) return;
    if (engine::SceneObject* jaws = attackTrigger.Get()) jaws->SetActive(true);
    // The flag goes up at the first bite, not at death, so later bites cannot start a second
    // timer.
    if (!self.Get() || isDead) return;
    isDead = true;
    deathRoutine = StartRoutine(DieLater());
}

void SharkAttackManager::AttackEnded() {
    if (engine::SceneObject* jaws = attackTrigger.Get()) jaws->SetActive(false);
}

engine::Routine SharkAttackManager::DieLater() {
    co_await engine::WaitSeconds{LifeAfterFirstBite};
    // Chasing ends and the agent is switched off before the death call, so OnFrame steers the body
    // no further.
    followPlayer = false;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
    if (VehicleStatus* health = vehicleStatus.Get()) health->CustomDeadNow();
}

}  // namespace game
