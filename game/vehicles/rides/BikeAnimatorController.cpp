/*
 * Seats the rider on a bicycle and feeds its animator from the BikeController. Init blocks
 * pedalling through the controller's crashed flag. The first frame in the seat starts two things
 * side by side: the Sitting routine, which steps the animator and finally clears that flag, and
 * the skeleton blend in AfterFrame. DeInit stops both and readies the component for the next ride.
 */
#include "game/vehicles/rides/BikeAnimatorController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/rides/BikeController.h"
#include "game/vehicles/rides/DrivableBike.h"

namespace game {

void BikeAnimatorController::Init(engine::Animator* bikeAnimator) {
    tweakingTimer = 0.f;
    playerInteractionsManager.Reset(PlayerInteractionsManager::Instance());
    bikeController.Reset(GetComponent<BikeController>());
    if (BikeController* bike = bikeController.Get()) bike->crashed = true;
    animator.Reset(bikeAnimator);
    if (bikeAnimator) bikeAnimator->SetEnabled(true);
}

void BikeAnimatorController::OnFrame() {
    const PlayerInteractionsManager* entry = playerInteractionsManager.Get();
    const BikeController* bike = bikeController.Get();
    if (!bike || !bike->IsInitialized) return;
    if (entry && entry->inVehicle && !sit) {
        sit = true;
        sitting = StartRoutine(Sitting());
    }
    engine::Animator* a = animator.Get();
    if (!a || !bikeController.Get()) return;
    // Maps -1 to 1 onto 0 to 1, so straight ahead is 0.5.
    a->SetFloat("Steer", (bike->steerInput + 1.f) * 0.5f);
    // The cast drops the fraction: an input of 0.6 gives 0, and only a full 1 or -1 gives a
    // direction.
    a->SetInteger("Direction", int32_t(bike->MotorInput));
    // Scales to 4 at top speed and 2 at half of it; without a top speed it stays 0 rather than
    // dividing by zero.
    a->SetFloat("Speed", bike->maxSpeed > 0.f ? bike->Speed * 4.f / bike->maxSpeed : 0.f);
    a->SetBool("Revers", bike->reversing);
}

engine::Routine BikeAnimatorController::Sitting() {
    isTweaking = true;
    // Outlasts the skeleton blend by about two frames, so "Enter" starts on the switched skeleton.
    co_await engine::WaitSeconds{2.f * engine::Time::DeltaTime() + TweakTime};
    if (engine::Animator* a = animator.Get()) a->SetBool("Enter", true);
    co_await engine::WaitSeconds{TimeToSit};
    if (engine::Animator* a = animator.Get()) a->SetBool("Sit", true);
    if (BikeController* bike = bikeController.Get()) bike->crashed = false;
}

void BikeAnimatorController::AfterFrame() {
    if (!isTweaking) return;
    PlayerInteractionsManager* entry = playerInteractionsManager.Get();
    engine::Transform* skeleton = entry ? entry->SkeletonOfCharacter() : nullptr;
    if (!skeleton) return;
    const auto* bike = GetComponentInParent<DrivableBike>();
    if (const engine::Transform* seat = bike ? bike->sitPos.Get() : nullptr) skeleton->SetPosition(seat->Position());
    tweakingTimer += engine::Time::DeltaTime();
    const engine::Ref<PlayerInteractionsManager> entryRef(entry);
    entry->TweakingSkeleton(entry->CharacterHips(), entry->DriverHips(), tweakingTimer);
    // Once the blend time is up the skeletons are switched and matched one last time, then the
    // blend ends.
    if (tweakingTimer < TweakTime) return;
    if (PlayerInteractionsManager* still = entryRef.Get()) {
        still->SwitchSkeletons(true, true);
        still->TweakingSkeleton(still->CharacterHips(), still->DriverHips(), tweakingTimer);
    }
    tweakingTimer = 0.f;
    isTweaking = false;
}

void BikeAnimatorController::DeInit() {
    // Left running, the routine could clear the crashed flag after the ride.
    StopRoutine(sitting);
    isTweaking = false;
    tweakingTimer = 0.f;
    if (engine::Animator* a = animator.Get()) {
        a->Rebind();
        a->SetEnabled(false);
    }
    animator.Reset();
    sit = false;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::BikeAnimatorController, "BikeAnimatorController");
