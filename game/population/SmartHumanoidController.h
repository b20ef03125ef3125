#pragma once
// The combat controller of a humanoid NPC (the Smart kind): it keeps who the NPC means to
// fight (those who hurt or alarmed it, those it saw, and secondary ones such as vehicles), and
// twice a second picks the nearest of them and decides by the NPC's temper and health whether
// to fight or to flee. Each frame it chases along the navigation mesh (or runs away), steps
// round what its three small triggers feel, takes the gun at range and the melee weapon close
// by, aims and strikes through its weapon holder and hands its wishes to its animation
// controller. With the maniac flag the NPC takes every non-friendly entity for an enemy, not
// only hostile ones. Once the return is armed, an NPC that has lost every target searches about
// for a while and then goes back to its quiet controller. Its decisions are in
// combat/SmartHumanoidDecisions.cpp, its frame in combat/SmartHumanoidMovement.cpp.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "game/input/InputFilter.h"
#include "game/player/body/AttackState.h"
#include "game/population/ActionType.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/combat/SmartHumanoidAnimationController.h"
#include "game/population/combat/SmartHumanoidWeaponController.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class Transform;
}

namespace game {

class BaseStatusNPC;
class HitEntity;

class SmartHumanoidController : public BaseControllerNPC {
public:
    enum class ActionState : int32_t { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };
    enum class HumanoidSensorType : int32_t { Front = 0, Right = 1, Left = 2 };

    // The point aimed at and looked at is this high above a target's feet.
    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float LerpMult = 2.f;
    // A fleeing NPC sprints at this many times its run speed.
    static constexpr float RunOutSpeedCounter = 2.5f;
    static constexpr float TargetCornersError = 1.f;
    // Seconds the aim is held after the NPC stops aiming.
    static constexpr float AimDelay = 2.f;
    // Seconds the NPC steps aside when a friend stands in its line of fire.
    static constexpr float StrafeTime = 1.f;
    // Seconds without a target before the NPC starts searching (a hit starts them again).
    static constexpr float BackToTargetSearchingTime = 0.5f;
    // Seconds of searching before the NPC goes back to its quiet controller.
    static constexpr float BackToDummyTime = 3.f;
    static constexpr float EvadeTime = 1.f;
    static constexpr float RunOutEvadeTime = 5.f;
    // Against a target off the ground a gun reaches this many times as far.
    static constexpr float AirAttackDistanceCounter = 2.f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float FlyingCheckHigh = 1.f;
    // A Neutral NPC flees at or below this share of its health.
    static constexpr float NeutralRunOutHealth = 0.3f;

    // --- editor-set
    bool DebugLog = false;
    // Replaced at Init by the model's temper.
    ActionType NPCActionType = ActionType::Neutral;
    // Speed of a fleeing NPC that has left the active sectors.
    float WalkSpeed = 0.5f;
    // Speed on every navigation path.
    float RunSpeed = 1.f;
    // Replaced at Init by the model's sprint time.
    float SprintDurationTime = 2.f;
    // Replaced at Init by the reach of the NPC's guns.
    float RangeAttackDistance = 15.f;
    // Closer than this the NPC takes a melee weapon.
    float MeleeWeaponDistance = 2.f;
    float MeleeAttackDistance = 3.4f;
    // Attacks every non-friendly entity in sight, not only hostile ones.
    bool IsFCKingManiac = false;
    // Vehicles entering the sight trigger become secondary targets.
    bool VehiclesAsTargets = false;
    engine::Ref<SmartHumanoidAnimationController> AnimationController;
    engine::Ref<SmartHumanoidWeaponController> WeaponController;
    // On while installed: the hero's auto aim finds the NPC through it.
    engine::Ref<engine::Collider> AutoAimTrigger;
    engine::Ref<engine::NavMeshAgent> NavMeshAgent;

    // --- run-time state
    std::vector<engine::Ref<HitEntity>> personalTargets;
    std::vector<engine::Ref<HitEntity>> targetInSightSensor;
    std::vector<engine::Ref<HitEntity>> secondaryTargetInSightSensor;
    std::vector<engine::Ref<HitEntity>> personalTargetsToAttack;
    std::vector<engine::Ref<HitEntity>> targetsToAttack;
    std::vector<engine::Ref<HitEntity>> secondaryTargetsToAttack;
    engine::Ref<BaseStatusNPC> currentStatus;
    engine::Ref<engine::Transform> rootTransform;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    engine::Ref<HitEntity> enemyTarget;
    // Squared distance to the chosen target.
    float rangeToNearestTarget = 0.f;
    InputFilter velocityFilter{10, 1.f};
    float moveSpeed = 1.f;
    float smoothedSpeed = 0.f;
    SmartHumanoidAnimationController::Input input;
    float startRunTime = 0.f;
    float lastAimTime = 0.f;
    float strafeTimer = 0.f;
    // -1 or 1: the side of the current strafe, picked when it starts.
    float strafeSide = 1.f;
    float BackToTargetSearching = 0.f;
    float SearchingStartTime = 0.f;
    float evadeTimer = 0.f;
    glm::vec3 enemyTargetPosition{0.f};
    float attackDistance = 0.f;
    bool previousAim = false;
    bool smoothAim = false;
    // The return to the quiet controller is armed.
    bool changeOnDummy = false;
    AttackState currentAttackState;
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    glm::vec3 stashedMoveVector{0.f};
    uint32_t bigDynamicLM = 0;
    uint32_t smallDynamicLM = 0;
    engine::NavMeshPath path;
    std::optional<SlowUpdateProc> slowUpdateProc;

    float FollowDistance() const { return attackDistance - 2.f; }

    // The status's hits make the attacker a personal target, its death drops the gun's
    // ammunition; the weapons are drawn and the gun's reach becomes the ranged distance.
    void Init(BaseNPC* controlledNPC) override;
    // Every list emptied and every subscription removed: a pooled controller starts afresh.
    void DeInit() override;

    // Whoever hurt or alarmed the NPC: a personal target unless friendly, and a target.
    void AddPersonalTarget(HitEntity* newTarget);
    // A target (or a secondary one), once; never a friend, the NPC's own status or a part of it.
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Someone left the sight trigger (`fromSighnLine`) or is given up. The hero leaving the
    // trigger stays a target; one the NPC flees from stays one of the sight list.
    void RemoveTarget(HitEntity* oldTarget, bool fromSighnLine);
    // Arms the return to the quiet controller (once while installed); hits restart the delay.
    void InitBackToDummyLogic();
    void ResetSearchTimer(HitEntity* disturber);
    void UpdateSensorInfo(HumanoidSensorType sensorType);
    void DropSensorStatus();

    // --- the decisions (combat/SmartHumanoidDecisions.cpp)
    // The decision loop, twice a second.
    void SlowUpdate();
    // The nearest valid target, personal ones first, then those in sight, then secondary ones;
    // `minRange` the squared distance to it (infinite without one).
    HitEntity* FindNearesEnemyTarget(float& minRange);
    void UpdateEnemyState(float minRangeToTarget);
    bool TargetInSightLine(HitEntity* target) const;
    void SwitchOnComfortWeapon(float distanceToTarget);
    void RunAwayFromTarget(HitEntity* target);
    void UpdateEnemyLostState();
    void SearchForTarget();
    // Squared distance from the NPC to the point of the target's main collider nearest it.
    float RangeToPoint(const HitEntity& target) const;
    // The distance itself.
    float DistanceToTarget(const HitEntity& target) const;
    // Switches to a weapon of the archetype; true when it is current now.
    bool ChangeWeaponType(WeaponArchetype archetype);

    // --- the frame (combat/SmartHumanoidMovement.cpp)
    void OnFrame() override;
    void OnPhysicsStep() override;
    void UpdateAttack(AttackState& attackState);
    void ProceedMove();
    glm::vec3 SmoothVelocityVector(const glm::vec3& v);
    glm::vec3 CalculateMoveVectorWithObstaclesAvoid(glm::vec3 v, bool resetEvade, float evadeTime);
    // The status died: the gun's ammunition (or a transformer's energy) one unit to the left.
    void DropGunOnDeath();

    void OnCreate() override;
    void OnNpcIKPass(int layer) override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseControllerNPC::DescribeFields(v);
        v.Field("DebugLog", &SmartHumanoidController::DebugLog);
        v.Field("NPCActionType", &SmartHumanoidController::NPCActionType);
        v.Field("WalkSpeed", &SmartHumanoidController::WalkSpeed);
        v.Field("RunSpeed", &SmartHumanoidController::RunSpeed);
        v.Field("SprintDurationTime", &SmartHumanoidController::SprintDurationTime);
        v.Field("RangeAttackDistance", &SmartHumanoidController::RangeAttackDistance);
        v.Field("MeleeWeaponDistance", &SmartHumanoidController::MeleeWeaponDistance);
        v.Field("MeleeAttackDistance", &SmartHumanoidController::MeleeAttackDistance);
        v.Field("IsFCKingManiac", &SmartHumanoidController::IsFCKingManiac);
        v.Field("VehiclesAsTargets", &SmartHumanoidController::VehiclesAsTargets);
        v.Field("AnimationController", &SmartHumanoidController::AnimationController);
        v.Field("WeaponController", &SmartHumanoidController::WeaponController);
        v.Field("AutoAimTrigger", &SmartHumanoidController::AutoAimTrigger);
        v.Field("NavMeshAgent", &SmartHumanoidController::NavMeshAgent);
    }

private:
    void AggroOnHitEvent(HitEntity* disturber) { AddPersonalTarget(disturber); }
    bool IsFriend(const HitEntity& entity) const;
    // The personal filter: present and not friendly.
    bool PersonalTargetAccepted(const HitEntity* target) const;
    // The general filter: present and hostile (not friendly for a maniac).
    bool TargetAccepted(const HitEntity* target) const;
    void RemoveFromAllLists(const HitEntity* target);
    // One pass of the target choice over `candidates`.
    HitEntity* ChooseAmong(std::vector<engine::Ref<HitEntity>>& candidates, bool personal, float& minRange);
    // The agent, when it is on and on the mesh.
    engine::NavMeshAgent* ActiveAgent() const;
    bool SetPathTo(const glm::vec3& point);
    bool unarmedLogged = false;
};

inline constexpr engine::EnumEntry<SmartHumanoidController::ActionState> kSmartActionStateNames[] = {
    {SmartHumanoidController::ActionState::None, "None"},
    {SmartHumanoidController::ActionState::Waypoints, "Waypoints"},
    {SmartHumanoidController::ActionState::Enemy, "Enemy"},
    {SmartHumanoidController::ActionState::RunOut, "RunOut"}};
constexpr std::span<const engine::EnumEntry<SmartHumanoidController::ActionState>> EnumMembers(
    SmartHumanoidController::ActionState) {
    return kSmartActionStateNames;
}

inline constexpr engine::EnumEntry<SmartHumanoidController::HumanoidSensorType> kHumanoidSensorTypeNames[] = {
    {SmartHumanoidController::HumanoidSensorType::Front, "Front"},
    {SmartHumanoidController::HumanoidSensorType::Right, "Right"},
    {SmartHumanoidController::HumanoidSensorType::Left, "Left"}};
constexpr std::span<const engine::EnumEntry<SmartHumanoidController::HumanoidSensorType>> EnumMembers(
    SmartHumanoidController::HumanoidSensorType) {
    return kHumanoidSensorTypeNames;
}

}  // namespace game
