/*
 * Installs and removes the combat controller on an NPC and keeps the lists of those it may fight.
 * Init subscribes to the status's hits and death, readies the animation and weapon controllers and
 * switches the agent on; DeInit undoes this and clears the run-time state. A hit goes through
 * AddPersonalTarget into the personal list and on through AddTarget into the sight list. Friends
 * are refused on the way in, while the stricter TargetAccepted asks for hostility.
 */
#include "game/population/SmartHumanoidController.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidController, "SmartHumanoidController");

namespace game {

namespace {

// Compares by identity. A null entity would match references that no longer lead to an object, so
// the callers here that add targets rule out null first.
bool Contains(const std::vector<engine::Ref<HitEntity>>& list, const HitEntity* entity) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<HitEntity>& e) { return e.Get() == entity; });
}

void AddOnce(std::vector<engine::Ref<HitEntity>>& list, HitEntity* entity) {
    if (!Contains(list, entity)) list.emplace_back(entity);
}

void Erase(std::vector<engine::Ref<HitEntity>>& list, const HitEntity* entity) {
    std::erase_if(list, [&](const engine::Ref<HitEntity>& e) { return e.Get() == entity; });
}

// An unknown layer name yields an empty mask rather than a shift by a negative number; layer 3
// yields 8.
uint32_t LayerMask(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer >= 0 ? 1u << uint32_t(layer) : 0u;
}

}  // namespace

void SmartHumanoidController::OnCreate() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    path.ClearCorners();
}

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    // Watches whether this controller survives the initialisation of its helpers.
    const engine::Ref<SmartHumanoidController> self(this);
    BaseStatusNPC* status = controlledNPC ? controlledNPC->StatusNpc.Get() : nullptr;
    // The model's links take precedence over the status for the temper, and only they replace the
    // sprint time; without them the set value stays.
    if (const SpecificNPCLinks* links = controlledNPC ? controlledNPC->SpecificNpcLinks.Get() : nullptr) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    } else if (status) {
        NPCActionType = status->SmartActionType();
    }
    currentStatus.Reset(status);
    if (status) {
        status->OnHitEvent.Add(this, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Add(this, &SmartHumanoidController::DropGunOnDeath);
    }
    rootTransform.Reset(controlledNPC ? &controlledNPC->GetTransform() : nullptr);
    if (SmartHumanoidAnimationController* animation = AnimationController.Get()) animation->Init(controlledNPC);
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get()) weapons->Init(controlledNPC);
    // The calls above may have destroyed or uninstalled this controller. The reference is tested
    // first, because isInited may be read only while the object exists.
    if (!self || !isInited) return;
    attackDistance = MeleeAttackDistance;
    // Uses the ranged distance as it stands before the loop below replaces it with a gun's own
    // reach.
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (engine::Collider* trigger = AutoAimTrigger.Get()) trigger->SetEnabled(true);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(true);
    // Each gun overwrites the distance, so the last one in the list decides: reaches of 20 and
    // then 12 leave 12. Without a gun the value stays.
    if (const SmartHumanoidWeaponController* weapons = WeaponController.Get())
        for (const engine::Ref<Weapon>& weapon : weapons->Weapons)
            if (const auto* gun = dynamic_cast<const RangedWeapon*>(weapon.Get())) RangeAttackDistance = gun->RangedFireDistanceNPC;
    bigDynamicLM = LayerMask("BigDynamic");
    smallDynamicLM = LayerMask("SmallDynamic");
    unarmedLogged = false;
}

void SmartHumanoidController::DeInit() {
    BaseStatusNPC* status = currentStatus.Get();
    // changeOnDummy stands for the extra hit subscription made by InitBackToDummyLogic, so it is
    // removed only when it was added.
    if (changeOnDummy) {
        if (status) status->OnHitEvent.Remove(this, &SmartHumanoidController::ResetSearchTimer);
        BackToTargetSearching = 0.f;
        changeOnDummy = false;
    }
    if (status) {
        status->OnHitEvent.Remove(this, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Remove(this, &SmartHumanoidController::DropGunOnDeath);
    }
    // Released only after the subscriptions are gone, since they are removed through the local
    // pointer taken from it.
    currentStatus.Reset();
    rootTransform.Reset();
    previousAim = smoothAim = false;
    stashedMoveVector = glm::vec3(0.f);
    evadeTimer = 0.f;
    strafeTimer = 0.f;
    SearchingStartTime = 0.f;
    enemyTarget.Reset();
    attackEnemy = moveToDestination = false;
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    personalTargetsToAttack.clear();
    targetsToAttack.clear();
    secondaryTargetsToAttack.clear();
    currentActionState = ActionState::None;
    if (SmartHumanoidAnimationController* animation = AnimationController.Get()) animation->DeInit();
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get()) weapons->DeInit();
    if (engine::Collider* trigger = AutoAimTrigger.Get()) trigger->SetEnabled(false);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        // Must come before the agent is switched off; afterwards this test would fail and the old
        // path would stay.
        if (agent->IsActiveAndEnabled()) agent->ResetPath();
        agent->SetEnabled(false);
    }
    path.ClearCorners();
    personalTargets.clear();
    BaseControllerNPC::DeInit();
}

// Without a status or a relation table nobody counts as a friend, so a hit can still make its
// author a target.
bool SmartHumanoidController::IsFriend(const HitEntity& entity) const {
    const BaseStatusNPC* status = currentStatus.Get();
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return status && factions && factions->GetRelations(status->Faction, entity.Faction) == Relations::Friendly;
}

// Looser than TargetAccepted: a neutral entity passes, so the NPC can fight back against a neutral
// that hurt it.
bool SmartHumanoidController::PersonalTargetAccepted(const HitEntity* target) const {
    return target && !IsFriend(*target);
}

bool SmartHumanoidController::TargetAccepted(const HitEntity* target) const {
    if (!target) return false;
    const BaseStatusNPC* status = currentStatus.Get();
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    // Without a relation table everyone is neutral: only a maniac attacks.
    if (!status || !factions) return IsFCKingManiac;
    const Relations relation = factions->GetRelations(status->Faction, target->Faction);
    // Hostile passes for every NPC, friendly for none, and neutral only for a maniac.
    return relation == Relations::Hostile || (IsFCKingManiac && relation != Relations::Friendly);
}

// The entity goes into both the personal and the sight list, so losing it from sight leaves the
// personal entry. A friend is turned away by both steps.
void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!isInited || !newTarget) return;
    if (!IsFriend(*newTarget)) AddOnce(personalTargets, newTarget);
    AddTarget(newTarget, false);
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!isInited || !newTarget || IsFriend(*newTarget)) return;
    if (newTarget == currentStatus.Get()) return;
    // Anything below the NPC's own root in the hierarchy is part of itself and must not become its
    // target.
    if (const engine::Transform* root = rootTransform.Get(); root && newTarget->GetTransform().IsChildOf(*root)) return;
    AddOnce(toSecondary ? secondaryTargetInSightSensor : targetInSightSensor, newTarget);
}

// Personal targets are not touched here; RemoveFromAllLists drops those too.
void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine) {
    if (!isInited || !oldTarget) return;
    const PlayerManager* players = PlayerManager::Instance();
    // Applies only to leaving the trigger: when the hero is given up, with fromSighnLine false, he
    // is removed like anyone else.
    if (fromSighnLine && players && oldTarget == static_cast<HitEntity*>(players->Player())) return;
    // While fleeing the entry is kept, so the NPC does not forget what it runs from as soon as it
    // is out of sight.
    if (currentActionState != ActionState::RunOut) Erase(targetInSightSensor, oldTarget);
    Erase(secondaryTargetInSightSensor, oldTarget);
}

// Clears the three lists that targets are gathered in; the ToAttack lists are left as they are.
void SmartHumanoidController::RemoveFromAllLists(const HitEntity* target) {
    Erase(personalTargets, target);
    Erase(targetInSightSensor, target);
    Erase(secondaryTargetInSightSensor, target);
}

// Needs a finished Init, as it uses currentStatus. The flag keeps a second call from subscribing
// again, which matches the single removal in DeInit.
void SmartHumanoidController::InitBackToDummyLogic() {
    if (!isInited || changeOnDummy) return;
    if (BaseStatusNPC* status = currentStatus.Get())
        status->OnHitEvent.Add(this, &SmartHumanoidController::ResetSearchTimer);
    changeOnDummy = true;
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::ResetSearchTimer(HitEntity* disturber) {
    (void)disturber;
    BackToTargetSearching = BackToTargetSearchingTime;
}

// Only raises a flag. It stays up until DropSensorStatus lowers all three together, so several
// sensors can report side by side.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensorType) {
    switch (sensorType) {
        case HumanoidSensorType::Front: frontBlocked = true; break;
        case HumanoidSensorType::Right: rightBlocked = true; break;
        case HumanoidSensorType::Left: leftBlocked = true; break;
    }
}

void SmartHumanoidController::DropSensorStatus() { frontBlocked = rightBlocked = leftBlocked = false; }

}  // namespace game
