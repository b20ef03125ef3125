// The locomotion controller's animator parameters: movement, ground and air, then the attack
// parameters of melee, smash and ranged attacks.

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/combat/explosions/Explosion.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/targeting/TargetManager.h"

namespace game {

// Copies the controller's state into animator parameters, then ends with the attack parameters. If
// the animator is missing or not yet initialized, nothing is written and a pending climbTrigger
// stays set for a later call.
void AnimationController::UpdateAnimator() {
    engine::Animator* a = MainAnimator.Get();
    if (!a || !a->IsInitialized()) return;
    const bool swimming = PlayerIsSwimming();
    const bool aim = input.AttackState && input.AttackState->Aim;
    const float dt = engine::Time::DeltaTime();
    const Human* owner = player.Get();
    const bool robotForm = owner && owner->IsTransformer;
    const bool drowning = owner && owner->IsDrowning;

    a->SetBool(FlyingHash, ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    a->SetApplyRootMotion(AnimOnGround || IsSuperFlying || swimming);
    a->SetBool(NearWallHash, _hasWall);
    a->SetBool(GlidingHash, _gliding);
    a->SetBool(UseSuperheroLandingsHash, useSuperheroLandings);
    a->SetBool(StrafeHash, aim);
    a->SetFloat(StrafeDirHash, strafeAmount);
    a->SetFloat(ForwardHash, forwardAmount, 0.f, dt);
    a->SetBool(IsOnWaterHash, swimming);
    a->SetBool(SprintHash, input.sprint);
    a->SetBool(IsFlyingHash, IsSuperFlying);
    if (robotForm) {
        a->SetFloat(GroundedSpeedMultiplierHash,
                    drowning ? advancedSettings.UnderWaterSpeedMult : advancedSettings.DefaultSpeedMult);
        // Overrides the swimming value written above, so a drowning robot form does not count as
        // on water; this must stay after that earlier write.
        if (drowning) a->SetBool(IsOnWaterHash, false);
    }
    // Forward input has a dead zone but strafing has none: with no strafe, a forwardAmount of 0.05
    // or exactly 0.1 gives false, while any nonzero strafe gives true.
    a->SetBool(IsMovingHash, strafeAmount != 0.f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // While aiming, turn and crouch are not written, so both parameters keep their last values.
    if (!aim) {
        a->SetFloat(TurnHash, turnAmount * float(turnAnimMult), 0.1f, dt);
        a->SetBool(CrouchHash, animState == AnimState::Crouch);
    }
    // Reset wins when both inputs are set. Each branch also clears the opposite trigger, so a
    // stale one cannot compete with the new request.
    if (input.reset) {
        a->SetTrigger(ResetHash);
        a->ResetTrigger(DieHash);
    } else if (input.die) {
        a->SetTrigger(DieHash);
        a->ResetTrigger(ResetHash);
    }
    a->SetBool(OnGroundHash, AnimOnGround);
    if (!AnimOnGround && !swimming) a->SetFloat(JumpHash, velocity.y);
    if (climbTrigger) {
        a->SetTrigger(climbTriggerHash);
        // Cleared once passed on, so one climb request sets the trigger a single time.
        climbTrigger = false;
    }
    if (AnimOnGround) {
        // Subtracting the floor wraps the time into 0 to 1, even for a negative offset. A
        // normalizedTime of 2.5 with an offset of 0.25 gives 2.75, so cycle is 0.75 and the second
        // half of the stride writes a negated forwardAmount.
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime + advancedSettings.runCycleLegOffset;
        const float cycle = t - std::floor(t);
        a->SetFloat(JumpLegHash, cycle < 0.5f ? forwardAmount : -forwardAmount);
    }
    if (animSpeedMultiplier >= 1.f && glm::length(input.camMove) > 0.f)
        a->SetSpeed(AnimOnGround && !IsSuperFlying ? animSpeedMultiplier : 1.f);
    UpdateAttackParameters();
}

// The meleePerformed flag carries a melee over to the next idle pass. That pass clears the melee
// bool, and the crosshair returns only on the idle pass after it. The smash bool and useIKLook are
// reset on every pass, so their smash values last only while that branch is chosen.
void AnimationController::UpdateAttackParameters() {
    engine::Animator* a = MainAnimator.Get();
    if (!a) return;
    const game::AttackState attack = input.AttackState.value_or(game::AttackState{});
    useIKLook = true;
    a->SetBool("DoSmash", false);
    if (attack.MeleeAttackState == MeleeAttackState::None) {
        if (meleePerformed) {
            a->SetBool(DoMeleeHash, false);
            if (DebugLog) engine::Log::Info("Melee done");
            meleePerformed = false;
        } else if (TargetManager* aim = TargetManager::Instance()) {
            aim->HideCrosshair = false;
        }
    } else {
        // The raycast runs only when a smash prefab is set; a tagged target ahead turns the attack
        // into an ordinary melee.
        if (SmashPrefab && !RobotInFront()) {
            useIKLook = false;
            a->SetBool(DoMeleeHash, false);
            a->SetBool("DoSmash", true);
        } else {
            a->SetBool(DoMeleeHash, true);
            meleePerformed = true;
            a->SetFloat(MeleeWeaponAttackSpeedHash, meleeWeaponAttackSpeedMultipler);
            a->SetInteger(MeleeHash, int32_t(attack.MeleeAttackState));
            a->SetInteger(MeleeWeaponTypeHash, int32_t(attack.MeleeWeaponType));
        }
        if (TargetManager* aim = TargetManager::Instance()) aim->HideCrosshair = true;
    }
    a->SetBool(RangedWeaponShootHash, attack.RangedAttackState == RangedAttackState::Shoot);
    a->SetInteger(RangedWeaponTypeHash, int32_t(attack.RangedWeaponType));
    a->SetBool(RangedWeaponRechargeHash, attack.RangedAttackState == RangedAttackState::Recharge);
}

// Casts 4 units forward and tests the tag of the single reported hit, so another collider reported
// instead gives false.
bool AnimationController::RobotInFront() const {
    const engine::Transform& t = GetTransform();
    const Human* owner = player.Get();
    // Only the offset's length is used, as a height: an offset of (0, 3, 4) raises the origin by
    // 5. Without an owner it stays at the transform's position.
    const float raise = owner ? glm::length(owner->NpcShootVectorOffset) : 0.f;
    const glm::vec3 origin = t.Position() + glm::vec3(0.f, raise, 0.f);
    const glm::vec3 forward = glm::normalize(t.Forward());
    engine::RaycastHit hit;
    const TargetManager* aim = TargetManager::Instance();
    const uint32_t mask = aim ? aim->ShootingLayerMask : engine::Physics::kDefaultRaycastLayers;
    if (!engine::Physics::Raycast(origin, forward, &hit, 4.f, mask)) return false;
    return hit.collider && (hit.collider->CompareTag("Player") || hit.collider->CompareTag("Robot"));
}

void AnimationController::Smash() {
    if (!SmashPrefab) return;
    const engine::Transform& t = GetTransform();
    // The offset is applied along the character's own axes, so the explosion point turns with it.
    const glm::vec3 at =
        t.Position() + t.Right() * SmashOffset.x + t.Up() * SmashOffset.y + t.Forward() * SmashOffset.z;
    Explosion* explosion = ExplosionFromPool(SmashPrefab.Get(), at);
    // The pool may yield no explosion, in which case the smash has no effect.
    if (!explosion) return;
    engine::SceneObject* const ignored[] = {&Owner()};
    explosion->Init(player.Get(), ignored);
}

}  // namespace game
