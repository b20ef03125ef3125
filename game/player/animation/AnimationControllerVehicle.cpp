// The hero's get-in and get-out animations: the animator's vehicle parameters, the get-in-out
// state that holds the hero's own step while an exit plays, and its end.

#include "engine/animation/AnimationClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

// Invoke and CancelInvoke find the pending call by this name, so both have to use the same one.
constexpr const char* kExitAnimEndCall = "ExitAnimEnd";

}  // namespace

// Seconds until the exit counts as over: a share of the clip on layer 0 at the moment of asking. A
// 2 s clip with a multiplier of 0.5 gives 1 s. Without a clip the end comes after one fixed step.
float AnimationController::ExitAnimDelay() const {
    const engine::Animator* animator = MainAnimator.Get();
    const engine::AnimationClip* clip = animator ? animator->GetCurrentClip(0) : nullptr;
    return clip ? ExitTimeMultipler * clip->length : engine::Time::FixedDeltaTime();
}

// Feeds the animator for both directions, but only getting out also holds the hero's own step,
// until ExitAnimEnd releases it.
void AnimationController::GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft,
                                          bool jump, bool jumpInAir) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    animator->SetInteger(VehicleTypeHash, static_cast<int32_t>(vehicleType));
    animator->SetBool(CharacterLeftFromVehicleHash, isLeft);
    animator->SetBool(JumpOutHash, jump);
    if (isGettingIn) {
        animator->SetTrigger(GetInVehicleHash);
        animator->SetTrigger(GetInVehicleHash1);
        animator->SetBool(ForceGetHash, force);
    } else if (jump) {
        animator->SetTrigger(GetOut1Hash);
        animator->SetTrigger(GetOutHash);
        // A jump out in mid-air must not start from the grounded pose, so the animator is told at
        // once that the hero is off the ground.
        if (jumpInAir) animator->SetBool(OnGroundHash, false);
    } else {
        animator->SetTrigger(GetOutHash);
        animator->SetTrigger(GetOut1Hash);
        animator->SetBool(ForceGetHash, force);
    }
    // The hold is taken only if the animator's object is active in the scene, and the call that
    // ends it is scheduled together with it.
    if (!isGettingIn && animator->Owner().ActiveInHierarchy()) {
        isGetinOutState = true;
        animState = AnimState::GetInOutVehicle;
        ExitAnimEndDelay(ExitAnimDelay());
    }
}

void AnimationController::SetGetInTrigger(const DrivableVehicle& vehicle) { SetGetInTrigger(vehicle.GetVehicleType()); }

void AnimationController::SetGetInTrigger(VehicleType vehicleType) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    animator->SetTrigger(GetInVehicleHash1);
    animator->SetTrigger(GetInVehicleHash);
    animator->SetInteger(VehicleTypeHash, static_cast<int32_t>(vehicleType));
}

void AnimationController::ResetTriggersForAnimal() {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    // An exit trigger that hasn't been used yet would stay set and could throw the hero out right
    // after he got on, so both are withdrawn before the get-in triggers are set.
    animator->ResetTrigger(GetOutHash);
    animator->ResetTrigger(GetOut1Hash);
    animator->SetTrigger(GetInVehicleHash);
    animator->SetTrigger(GetInVehicleHash1);
    animator->SetBool(ForceGetHash, false);
}

// Starts the hero inside the car, then uses the same hold and delayed end as an exit.
void AnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    animator->SetInteger(VehicleTypeHash, static_cast<int32_t>(vehicleType));
    animator->SetBool(ForceGetHash, force);
    animator->SetBool(DeadInCarHash, driverDead);
    animator->SetTrigger(StartInCarHash);
    isGetinOutState = true;
    animState = AnimState::GetInOutVehicle;
    ExitAnimEndDelay(ExitAnimDelay());
}

// Takes the hold without scheduling its end: the Player stays disabled until ExitAnimEnd runs. If
// the hold is already taken nothing changes.
void AnimationController::ExitAnimStart() {
    if (isGetinOutState) return;
    if (Player* owner = player.Get()) owner->SetEnabled(false);
    isGetinOutState = true;
    animState = AnimState::GetInOutVehicle;
}

void AnimationController::ExitAnimEnd() {
    // Cleared before the test below, so the pending call counts as used up even when there is
    // nothing to end. A second call returns at that test.
    exitEndDue = false;
    Player* owner = player.Get();
    if (!isGetinOutState || !owner) return;
    owner->SetEnabled(true);
    if (engine::Collider* collider = coll.Get()) collider->SetEnabled(true);
    if (WeaponController* weapons = weaponController.Get()) weapons->ShowWeapon();
    engine::Transform& t = owner->GetTransform();
    // The hero leaves the vehicle's hierarchy but keeps his place in the world; a transformer
    // stays under its parent.
    if (!owner->IsTransformer) t.SetParent(nullptr, true);
    // Only the heading survives the seat: angles of (10, 90, 5) become (0, 90, 0), so the hero
    // stands upright.
    t.SetEulerAngles(glm::vec3(0.f, t.EulerAngles().y, 0.f));
    isGetinOutState = false;
    // A state that something else has set during the exit is left alone.
    if (animState == AnimState::GetInOutVehicle) animState = DefaultState();
    // The fall sampled before the seat (carried onto it off the ground) is not a landing.
    velocity = glm::vec3(0.f);
    prevFallVelocity = glm::vec3(0.f);
}

void AnimationController::ExitAnimEndDelay(float delay) {
    // The flag mirrors the scheduled call; DropPendingExit and OnDisable rely on it to know
    // whether one is outstanding.
    exitEndDue = true;
    Invoke(kExitAnimEndCall, delay, [this] { ExitAnimEnd(); });
}

// Releases the hold without the rest of ExitAnimEnd: the Player isn't enabled, the parent stays
// and no weapon is shown.
void AnimationController::DropPendingExit() {
    if (!exitEndDue) return;
    exitEndDue = false;
    CancelInvoke(kExitAnimEndCall);
    isGetinOutState = false;
    if (animState == AnimState::GetInOutVehicle) animState = DefaultState();
}

// The end is carried out on the spot instead of being lost, so the Player is enabled again and the
// hold doesn't outlast the object's inactive time.
void AnimationController::OnDisable() {
    // Switched off alone (a seat taken) the call still comes; only the object's going off
    // cancels it.
    if (exitEndDue && !Owner().ActiveInHierarchy()) ExitAnimEnd();
}

// The flag is inverted: on hides the object, off shows it again.
void AnimationController::NotAnimatedGetInOutVehicle(bool on, engine::SceneObject* hidedObject) {
    if (hidedObject) hidedObject->SetActive(!on);
}

}  // namespace game
