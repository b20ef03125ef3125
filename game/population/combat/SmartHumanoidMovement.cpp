// The combat controller's frame: the aim and the strike through the weapon holder, then the
// move (chasing along the agent's path, fleeing, standing to fight, stepping aside from a
// friend in the line of fire) handed to the animation controller; and the drop at death.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

float Now() { return float(engine::Time::GameTime()); }

// Drops the height, so a target uphill or downhill doesn't tilt the direction or change its ground
// length: (3, 5, 4) becomes (3, 0, 4).
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

// A vector too short to have a usable direction gives zero, where plain division would give NaN.
// An NPC standing on its steering point therefore gets no direction.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.f);
}

}  // namespace

void SmartHumanoidController::OnPhysicsStep() {
    if (isInited && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void SmartHumanoidController::OnFrame() {
    if (!isInited) return;
    // This skips the whole frame, not only the move: no new attack state is read, and the strafe
    // and evade timers, which run down inside ProceedMove, stand still too.
    if (const SmartHumanoidAnimationController* animation = AnimationController.Get(); animation && animation->CantMove()) return;
    // The controller's own object is pinned to its parent each frame; ProceedMove reads the NPC's
    // position from rootTransform instead.
    GetTransform().SetLocalPosition(glm::vec3(0.f));
    GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // The calls below can end in this controller being destroyed or shut down. After each one self
    // is tested first, because isInited may be read only while the object still exists.
    const engine::Ref<SmartHumanoidController> self(this);
    // The holder's record is copied, so the aim that UpdateAttack prolongs stays in this frame's
    // copy and isn't written back into the holder.
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get()) currentAttackState = weapons->UpdateAttackState(attackEnemy);
    else currentAttackState = AttackState{};
    if (!self || !isInited) return;
    UpdateAttack(currentAttackState);
    if (!self || !isInited) return;
    ProceedMove();
}

void SmartHumanoidController::UpdateAttack(AttackState& attackState) {
    const float now = Now();
    if (attackState.Aim) {
        previousAim = true;
        smoothAim = false;
    } else if (previousAim) {
        // Only the frame on which the aim drops opens the window. With AimDelay 0.5 and the aim
        // lost at 10.0, Aim is forced on until 10.5. The forced aim below doesn't set previousAim,
        // so the window can't renew itself.
        previousAim = false;
        lastAimTime = now;
        smoothAim = true;
    }
    if (smoothAim) {
        if (now < lastAimTime + AimDelay) attackState.Aim = true;
        else smoothAim = false;
    }
    // While a friend stays in the line of fire the timer is refilled every frame, but the side is
    // picked only once it has run out, so the NPC doesn't swing left and right in mid-step.
    if (attackState.RangedAttackState == RangedAttackState::ShootInFriendly) {
        // A new strafe picks its side: to the right unless that side is blocked.
        if (strafeTimer <= 0.f) strafeSide = rightBlocked && !leftBlocked ? -1.f : 1.f;
        strafeTimer = StrafeTime;
    }
    SmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (!weapons) return;
    // The switch is tried only with an empty gun, and the shorter distance is taken only if it
    // succeeds. Clearing previousAim keeps the next frame without aim from opening a smoothing
    // window for the gun just put away.
    if (!weapons->CheckCurrentWeaponAmmoExist() && ChangeWeaponType(WeaponArchetype::Melee)) {
        attackDistance = MeleeAttackDistance;
        previousAim = false;
    }
    // Attack only stores the victim; the blow itself comes later through AttackWithWeapon or
    // MeleeWeaponAttack.
    if (attackState.CanAttack && enemyTarget) {
        weapons->Attack(enemyTarget.Get());
        if (DebugLog) engine::Log::Info("Атакую: " + enemyTarget->Owner().Name());
    }
}

// Picks a direction, a speed goal and a look point from the current state, lets a running strafe
// override the first two, then eases the speed and fills the input record for the animation.
void SmartHumanoidController::ProceedMove() {
    engine::Transform* root = rootTransform.Get();
    if (!root) return;
    const float dt = engine::Time::DeltaTime();
    const glm::vec3 position = root->Position();
    const glm::vec3 eyes(0.f, TargetHeightOffset, 0.f);
    const HitEntity* target = enemyTarget.Get();
    glm::vec3 direction(0.f);
    glm::vec3 lookPosition = position + root->Forward() + eyes;
    float speedGoal = 0.f;
    engine::NavMeshAgent* agent = ActiveAgent();
    if (moveToDestination) {
        if (agent && agent->HasPath()) {
            direction = SmoothVelocityVector(NormalizedOrZero(Flat(agent->SteeringTarget() - position)));
            // Obstacles are steered around only when not attacking; an attacking NPC keeps to the
            // smoothed path direction.
            if (!attackEnemy) direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, EvadeTime);
            speedGoal = moveSpeed;
            lookPosition = position + direction + eyes;
        }
        // Fleeing comes after the path branch on purpose: it overwrites the direction, speed goal
        // and look point set there, and works without a path as well.
        if (currentActionState == ActionState::RunOut && target) {
            direction = SmoothVelocityVector(NormalizedOrZero(Flat(position - target->GetTransform().Position())));
            direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, RunOutEvadeTime);
            speedGoal = moveSpeed;
            lookPosition = position + direction + eyes;
        }
    } else {
        if (agent) agent->SetIsStopped(true);
        lookPosition = enemyTargetPosition + eyes;
        if (target) {
            direction = NormalizedOrZero(Flat(enemyTargetPosition - position));
            // CamMove keeps pointing at the enemy with a length of only 0.01, while speedGoal
            // stays 0. moveSpeed is a member, so the value lasts until it is set again.
            moveSpeed = 0.01f;
        }
    }
    float strafe = 0.f;
    if (strafeTimer > 0.f) {
        // Stepping aside: the NPC faces its target and slides sideways, not forwards.
        direction = NormalizedOrZero(Flat(enemyTargetPosition - position));
        strafe = strafeSide;
        speedGoal = 0.f;
        smoothedSpeed = 0.f;
        strafeTimer -= dt;
    }
    // Closes a share of the gap each frame: with LerpMult 5 and dt 0.02 the share is 0.1, so 0
    // moves to 0.4 towards a goal of 4. The clamp stops a long frame from overshooting the goal.
    smoothedSpeed += (speedGoal - smoothedSpeed) * std::clamp(LerpMult * dt, 0.f, 1.f);
    input.CamMove = direction * moveSpeed;
    input.InputMove = glm::vec3(strafe, smoothedSpeed, 0.f);
    input.LookPos = lookPosition;
    input.SmoothAimRotation = true;
    input.AimTurn = true;
    input.AttackState = currentAttackState;
    const engine::Ref<SmartHumanoidController> self(this);
    if (SmartHumanoidAnimationController* animation = AnimationController.Get()) animation->Move(input);
    if (self) DropSensorStatus();
}

void SmartHumanoidController::OnNpcIKPass(int layer) {
    if (SmartHumanoidAnimationController* animation = AnimationController.Get(); isInited && animation)
        animation->OnNpcIKPass(layer);
}

// The ground x and z travel through the filter as a 2D pair. Blending unit vectors shortens them
// (halfway between (1, 0) and (0, 1) the length is 0.71), hence the second normalisation; samples
// that cancel out give zero.
glm::vec3 SmartHumanoidController::SmoothVelocityVector(const glm::vec3& v) {
    velocityFilter.AddSample(engine::Vec2(v.x, v.z));
    const engine::Vec2 filtered = velocityFilter.GetValue();
    return NormalizedOrZero(glm::vec3(filtered.x, 0.f, filtered.y));
}

// Turns the move aside when the front is blocked and holds that detour for evadeTime, so the NPC
// doesn't turn straight back into the obstacle once its front is free.
glm::vec3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(glm::vec3 v, bool resetEvade, float evadeTime) {
    if (evadeTimer > 0.f) {
        // While the timer runs, the stored detour replaces the caller's direction.
        if (stashedMoveVector == glm::vec3(0.f)) stashedMoveVector = v;
        else v = stashedMoveVector;
        if (resetEvade) {
            evadeTimer -= engine::Time::DeltaTime();
            if (evadeTimer <= 0.f) stashedMoveVector = glm::vec3(0.f);
        }
    }
    if (frontBlocked && rootTransform) {
        const glm::vec3 right = NormalizedOrZero(rootTransform->Right());
        // Goes left only if the right alone is blocked; with both sides blocked it still goes
        // right. Forward (0, 0, 1) with right (1, 0, 0) becomes (0.71, 0, 0.71). If the front
        // stays blocked, the next frame starts from that stored vector and bends further right.
        v = !leftBlocked && rightBlocked ? v - right : v + right;
        v = NormalizedOrZero(v);
        stashedMoveVector = v;
        evadeTimer = evadeTime;
    }
    return v;
}

// Must run while the weapon holder still has its current weapon: after the holder's DeInit there
// is no gun left to read the ammunition type from. A melee weapon drops nothing.
void SmartHumanoidController::DropGunOnDeath() {
    const engine::Transform* root = rootTransform.Get();
    PickUpManager* pickups = PickUpManager::InstanceOrNull();
    if (!root || !pickups) return;
    const glm::vec3 point = root->Position() - root->Right();
    const GameManager* game = GameManager::Instance();
    const BaseStatusNPC* status = currentStatus.Get();
    // In this mode bullets are never dropped: a transformer leaves energy, anyone else nothing.
    if (game && game->IsTransformersGame) {
        if (status && status->isTransformer) pickups->GenerateEnergyOnPoint(point);
        return;
    }
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    const auto* gun = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    if (gun) pickups->GenerateBulletsOnPoint(point, gun->AmmoType);
}

}  // namespace game
