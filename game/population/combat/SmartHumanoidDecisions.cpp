// The combat controller's decisions, twice a second: whom to fight, and whether to fight,
// flee, follow the lost target's trail or search about before calming down.

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollStatus.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

float DecisionNow() { return float(engine::Time::GameTime()); }

float SquaredLength(const glm::vec3& v) { return glm::dot(v, v); }

// The point a target is measured to: its main collider's bounds nearest `from`, else its
// position.
glm::vec3 NearestPointOf(const HitEntity& target, const glm::vec3& from) {
    if (const engine::Collider* collider = target.MainCollider.Get()) return collider->ClosestPointOnBounds(from);
    return target.GetTransform().Position();
}

}  // namespace

// --- the loop ----------------------------------------------------------------------------------

void SmartHumanoidController::SlowUpdate() {
    if (!isInited) return;
    // Choosing targets, talking and changing controllers can end this controller, so self is
    // tested after such calls before a member is touched.
    const engine::Ref<SmartHumanoidController> self(this);
    HitEntity* target = FindNearesEnemyTarget(rangeToNearestTarget);
    if (!self) return;
    enemyTarget.Reset(target);
    // Both wishes start lowered on every decision; whichever branch runs below has to raise them
    // again.
    attackEnemy = false;
    moveToDestination = false;
    if (target) {
        // Refilled on every decision that has a target, so the countdown measures the time since
        // the last one was seen.
        BackToTargetSearching = BackToTargetSearchingTime;
        // A target found again ends the search: the next loss searches its full time.
        SearchingStartTime = 0.f;
        // This applies only when a weapon controller exists and reports no weapon; without a
        // controller the action type decides.
        if (WeaponController && !WeaponController->HasWeapon()) {
            // An unarmed NPC cannot fight: it runs.
            if (!unarmedLogged) {
                unarmedLogged = true;
                engine::Log::Warning("NPC " + (CurrentControlledNpc ? CurrentControlledNpc->Owner().Name() : Owner().Name()) +
                                     " has no weapon and runs from its enemy");
            }
            RunAwayFromTarget(target);
            return;
        }
        switch (NPCActionType) {
            case ActionType::Agressive:
                UpdateEnemyState(rangeToNearestTarget);
                break;
            case ActionType::Neutral: {
                const BaseStatusNPC* status = currentStatus.Get();
                // The threshold is a share of full health: at 0.25 and a maximum of 100 the NPC
                // fights above 25 and runs at 25 or less. An NPC without a status runs as well.
                if (status && status->Health.Current > NeutralRunOutHealth * status->Health.Max) UpdateEnemyState(rangeToNearestTarget);
                else RunAwayFromTarget(target);
                break;
            }
            case ActionType::Coward:
                RunAwayFromTarget(target);
                break;
        }
        return;
    }
    // With no target the countdown runs out first, and the search starts on the decision after it
    // reaches zero. With 1 s left and 0.5 s between decisions, two decisions count down and the
    // third searches. If changeOnDummy is off, a spent countdown leads to no search.
    if (changeOnDummy && BackToTargetSearching <= 0.f) {
        SearchForTarget();
        // The search may have swapped this controller for the quiet one, in which case its state
        // must be left alone.
        if (!self || !isInited) return;
    } else if (BackToTargetSearching > 0.f) {
        BackToTargetSearching -= slowUpdateProc->DeltaTime();
    }
    // Only an NPC that was fighting follows the trail; a flight ends here as soon as its target is
    // gone.
    if (currentActionState == ActionState::Enemy) UpdateEnemyLostState();
    else currentActionState = ActionState::None;
}

// --- choosing the target -------------------------------------------------------------------------

float SmartHumanoidController::RangeToPoint(const HitEntity& target) const {
    const glm::vec3 from = rootTransform ? rootTransform->Position() : GetTransform().Position();
    // The result is a squared distance, 25 for a target 5 away. All ranges handed around as
    // minRange are squared too, so compare them with squared limits.
    return SquaredLength(NearestPointOf(target, from) - from);
}

// The root turns the squared range into a plain distance, as the weapon choice compares it with
// unsquared limits.
float SmartHumanoidController::DistanceToTarget(const HitEntity& target) const { return std::sqrt(RangeToPoint(target)); }

// Picks the nearest living candidate. minRange is both limit and result: a candidate must be
// strictly nearer than its value on entry, so of two equally near ones the earlier wins, and a
// null result leaves it unchanged.
HitEntity* SmartHumanoidController::ChooseAmong(std::vector<engine::Ref<HitEntity>>& candidates, bool personal,
                                                float& minRange) {
    HitEntity* best = nullptr;
    const engine::Ref<SmartHumanoidController> self(this);
    for (const engine::Ref<HitEntity>& entry : candidates) {
        HitEntity* candidate = entry.Get();
        if (!candidate) {
            RemoveFromAllLists(nullptr);
            continue;
        }
        if (!candidate->IsActiveAndEnabled()) {
            PlayerManager* players = PlayerManager::Instance();
            const HitEntity* hero = players ? static_cast<const HitEntity*>(players->Player()) : nullptr;
            const bool isHero = hero && candidate == hero;
            const auto* driver = dynamic_cast<const DriverStatus*>(candidate);
            const auto* ragdoll = personal ? dynamic_cast<const RagdollStatus*>(candidate) : nullptr;
            // An inactive hero, a driver flagged as the player or, among personal targets, a
            // ragdoll that will wake as the player all stand for the hero. What the player manager
            // now names as the player's target is then listed in their place, so the NPC does not
            // lose the hero when he changes form.
            const bool standsForHero = isHero || (driver && driver->IsPlayer()) ||
                                       (ragdoll && ragdoll->wakeUper && ragdoll->wakeUper->IsPlayer());
            if (standsForHero && players) {
                if (HitEntity* stand = players->PlayerAsTarget(); stand && stand != candidate) {
                    if (personal) AddPersonalTarget(stand);
                    else AddTarget(stand, false);
                }
            }
            // While the hero is getting in or out of a vehicle he is inactive only for a moment,
            // so he stays listed.
            if (!(isHero && players && players->IsGettingInOrOut())) RemoveFromAllLists(candidate);
        }
        // The list changes above may have ended this controller or emptied this entry; the best
        // found so far is returned without touching either.
        if (!self || !entry) return best;
        if (candidate->IsDead()) {
            RemoveFromAllLists(candidate);
            continue;
        }
        const float range = RangeToPoint(*candidate);
        if (range < minRange) {
            minRange = range;
            best = candidate;
        }
    }
    return best;
}

// Tries three lists in order: personal targets, those in sight, then secondary ones. Distance
// counts only within a list, so a personal target 30 away is chosen over a seen one 2 away. With
// no target the result is null and minRange stays infinite.
HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& minRange) {
    minRange = std::numeric_limits<float>::infinity();
    // Targets that are gone are dropped before anything is weighed.
    RemoveFromAllLists(nullptr);
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        if (DebugLog) engine::Log::Info("Around not a soul");
        return nullptr;
    }
    personalTargetsToAttack.clear();
    targetsToAttack.clear();
    secondaryTargetsToAttack.clear();
    for (const engine::Ref<HitEntity>& t : personalTargets)
        if (PersonalTargetAccepted(t.Get())) personalTargetsToAttack.push_back(t);
    HitEntity* best = ChooseAmong(personalTargetsToAttack, true, minRange);
    // A later list is filtered and weighed only if the earlier ones gave nothing; minRange is
    // still infinite then, so nothing carries over.
    if (!best) {
        for (const engine::Ref<HitEntity>& t : targetInSightSensor)
            if (TargetAccepted(t.Get())) targetsToAttack.push_back(t);
        best = ChooseAmong(targetsToAttack, false, minRange);
    }
    if (!best) {
        for (const engine::Ref<HitEntity>& t : secondaryTargetInSightSensor)
            if (TargetAccepted(t.Get())) secondaryTargetsToAttack.push_back(t);
        best = ChooseAmong(secondaryTargetsToAttack, false, minRange);
    }
    // The cast of a null best gives null, so this is skipped without a target. For a driver in an
    // armoured vehicle the vehicle's status becomes the target, while minRange remains the range
    // measured to the driver.
    if (const auto* driver = dynamic_cast<const DriverStatus*>(best); driver && driver->InArmoredVehicle()) {
        if (auto* vehicle = driver->GetComponentInParent<DrivableVehicle>())
            if (VehicleStatus* status = vehicle->GetVehicleStatus()) best = status;
    }
    if (DebugLog) {
        if (best) engine::Log::Info("Выбрал целью " + best->Owner().Name());
        else engine::Log::Info("Не нашел подходящей цели");
    }
    return best;
}

// --- fighting ----------------------------------------------------------------------------------

bool SmartHumanoidController::ChangeWeaponType(WeaponArchetype archetype) {
    SmartHumanoidWeaponController* weapons = WeaponController.Get();
    return weapons && weapons->ActivateWeaponByType(archetype);
}

// Null unless the agent is enabled and stands on the navigation mesh, so callers need just one
// test before using it.
engine::NavMeshAgent* SmartHumanoidController::ActiveAgent() const {
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    return agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() ? agent : nullptr;
}

bool SmartHumanoidController::SetPathTo(const glm::vec3& point) {
    engine::NavMeshAgent* agent = ActiveAgent();
    // The current path of the agent is replaced only once a new one has been calculated and is not
    // invalid; on failure the agent is left as it was.
    if (!agent || !agent->CalculatePath(point, path) || path.Status() == engine::NavMeshPathStatus::PathInvalid) return false;
    agent->SetIsStopped(false);
    return agent->SetPath(path);
}

void SmartHumanoidController::UpdateEnemyState(float minRangeToTarget) {
    HitEntity* target = enemyTarget.Get();
    if (!target || !rootTransform) return;
    const glm::vec3 targetPosition = target->GetTransform().Position();
    // The ground under the target; over water or off every ground, the target's own feet.
    const PlayerManager* players = PlayerManager::Instance();
    const game::AnimationController* heroMotion = players ? players->DefaulAnimationController() : nullptr;
    const uint32_t ground = heroMotion ? heroMotion->ObstaclesLayerMask : engine::Physics::kDefaultRaycastLayers;
    engine::RaycastHit hit;
    // The ray starts slightly above the target's position, so ground level with its feet is still
    // below the start.
    enemyTargetPosition = engine::Physics::Raycast(targetPosition + glm::vec3(0.f, 0.01f, 0.f), glm::vec3(0.f, -1.f, 0.f),
                                                   &hit, std::numeric_limits<float>::infinity(), ground)
                              ? hit.point
                              : targetPosition;
    const float h = SquaredLength(targetPosition - enemyTargetPosition);
    // h is a squared height, so FlyingCheckHigh is a squared limit: a value of 9 would mean 3
    // units above the ground.
    const bool airborne = h >= FlyingCheckHigh;
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    const bool ranged = weapons && weapons->HasWeapon() && weapons->CurrentArchetype() == WeaponArchetype::Ranged;
    // Set anew on every decision with a ranged weapon, because the target may have taken off or
    // landed since the last one.
    if (ranged) attackDistance = airborne ? AirAttackDistanceCounter * RangeAttackDistance : RangeAttackDistance;
    // A flying target is chased along the ground only while its height is within attack distance:
    // at a distance of 20, h may be up to 400. Otherwise, or if no path is found, the NPC stays
    // where it is.
    if ((!airborne || h <= attackDistance * attackDistance) && SetPathTo(enemyTargetPosition)) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    } else {
        moveToDestination = false;
    }
    const engine::Ref<SmartHumanoidController> self(this);
    // Has to come before the range test below, since a switch of weapon changes attackDistance.
    SwitchOnComfortWeapon(DistanceToTarget(*target));
    if (!self || !enemyTarget) return;
    if (attackDistance * attackDistance > minRangeToTarget && TargetInSightLine(target)) {
        bool straight = false;
        if (const engine::NavMeshAgent* agent = ActiveAgent(); agent && agent->HasPath())
            straight = SquaredLength(agent->SteeringTarget() - agent->Destination()) < TargetCornersError;
        // A flying target needs no straight path, just the range and the clear line tested above.
        attackEnemy = airborne || straight;
        const float follow = FollowDistance();
        // Close enough and able to attack, the NPC stops; if a corner is still in the way it keeps
        // moving even at short range.
        if (follow * follow > minRangeToTarget && attackEnemy) moveToDestination = false;
        if (BaseNPC* npc = CurrentControlledNpc.Get()) npc->TryTalk(TalkingObject::PhraseType::Attack);
    } else if (BaseNPC* npc = CurrentControlledNpc.Get()) {
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
    }
    // This state is what makes SlowUpdate follow the trail once the target is lost.
    if (self) currentActionState = ActionState::Enemy;
}

// Casts a line between the two shoot points and calls the target visible if nothing in the mask is
// hit. For vehicles and drivers the bigDynamicLM layers are taken out, for a RagdollDamageReciever
// the smallDynamicLM ones, so that colliders on those layers do not block the line.
bool SmartHumanoidController::TargetInSightLine(HitEntity* target) const {
    if (!target || !rootTransform) return false;
    const BaseStatusNPC* status = currentStatus.Get();
    const glm::vec3 from = rootTransform->Position() + (status ? status->NPCShootVectorOffset() : glm::vec3(0.f));
    const glm::vec3 to = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const SmartHumanoidAnimationController* animation = AnimationController.Get();
    uint32_t mask = animation ? animation->GroundLayerMask : engine::Physics::kDefaultRaycastLayers;
    if (dynamic_cast<const VehicleStatus*>(target) || dynamic_cast<const DriverStatus*>(target)) mask &= ~bigDynamicLM;
    if (dynamic_cast<const RagdollDamageReciever*>(target)) mask &= ~smallDynamicLM;
    return !engine::Physics::Linecast(from, to, nullptr, mask);
}

void SmartHumanoidController::SwitchOnComfortWeapon(float distanceToTarget) {
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (!weapons || !weapons->HasWeapon()) return;
    const WeaponArchetype current = weapons->CurrentArchetype();
    // With limits of 3 and 20, a target 10 away calls for a ranged weapon and one 2 away for
    // melee; at exactly 3, or from 20 on, the current weapon stays. attackDistance follows only if
    // the switch succeeded.
    if (MeleeWeaponDistance < distanceToTarget && distanceToTarget < RangeAttackDistance && current != WeaponArchetype::Ranged) {
        if (ChangeWeaponType(WeaponArchetype::Ranged)) attackDistance = RangeAttackDistance;
    } else if (distanceToTarget < MeleeWeaponDistance && current != WeaponArchetype::Melee) {
        if (ChangeWeaponType(WeaponArchetype::Melee)) {
            attackDistance = MeleeAttackDistance;
            previousAim = false;
        }
    }
}

// --- fleeing, losing and searching -----------------------------------------------------------------

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    // The start time and the cry belong to the first decision of a flight; later ones skip them,
    // so the sprint is not prolonged.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = DecisionNow();
        const engine::Ref<SmartHumanoidController> self(this);
        if (BaseNPC* npc = CurrentControlledNpc.Get()) npc->TryTalk(TalkingObject::PhraseType::RunOut);
        if (!self) return;
    }
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    // Without a sector manager or a bound root the NPC counts as inside and goes on running.
    const bool inside = !sectors || !rootTransform || sectors->IsInActiveSector(rootTransform->Position());
    if (inside) {
        previousAim = false;
        moveToDestination = true;
        currentActionState = ActionState::RunOut;
        // The faster pace lasts for SprintDurationTime from the start of the flight: with 5 s, a
        // decision at 4 s still sprints and one at 5 s runs at plain RunSpeed.
        moveSpeed = DecisionNow() < startRunTime + SprintDurationTime ? RunSpeed * RunOutSpeedCounter : RunSpeed;
        return;
    }
    // Outside the active sectors the flight is over: the target is forgotten and the pace falls to
    // a walk. moveToDestination stays lowered from the start of SlowUpdate.
    RemoveTarget(target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

void SmartHumanoidController::UpdateEnemyLostState() {
    const glm::vec3 position = rootTransform ? rootTransform->Position() : GetTransform().Position();
    // Heads for the last known ground point of the enemy until within 1 unit of it, then gives up
    // the fight. No new path is requested here.
    if (SquaredLength(position - enemyTargetPosition) > 1.f) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    } else {
        currentActionState = ActionState::None;
    }
}

void SmartHumanoidController::SearchForTarget() {
    // Zero means that no search is running, so the clock starts on the first call and must be
    // reset to zero when a search ends.
    if (SearchingStartTime == 0.f) SearchingStartTime = DecisionNow();
    if (DecisionNow() - SearchingStartTime >= BackToDummyTime) {
        SearchingStartTime = 0.f;
        // Once the time is up the NPC goes back to its quiet controller; the caller checks
        // afterwards whether this one is still in use.
        if (BaseNPC* npc = CurrentControlledNpc.Get()) npc->ChangeController(npc->QuietControllerType);
        return;
    }
    const glm::vec3 position = rootTransform ? rootTransform->Position() : GetTransform().Position();
    // Each decision picks a new point up to 1 unit away on x and z, so the NPC shuffles about the
    // spot. If no path leads there, it stands until the next decision.
    const glm::vec3 point = position + glm::vec3(engine::Random::Range(-1.f, 1.f), 0.f, engine::Random::Range(-1.f, 1.f));
    if (SetPathTo(point)) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    }
}

}  // namespace game
