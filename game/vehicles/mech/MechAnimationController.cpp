/*
 * Translates the pilot's input into animator parameters and triggers, and switches the animator on
 * and off around the ride. StandUp comes first, Move then runs for each step of input, and Down
 * ends the ride with a delayed switch-off. The flag buttonsAvailableForUse carries over between
 * calls of Move, so a held turn button counts once.
 */
#include "game/vehicles/mech/MechAnimationController.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/player/targeting/TargetManager.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechGunController.h"

namespace game {

void MechAnimationController::OnCreate() {
    engine::Animator* own = GetComponent<engine::Animator>();
    // An animator on the mech's own object wins over one on a child.
    animator.Reset(own ? own : GetComponentInChildren<engine::Animator>(true));
    drivableMech.Reset(GetComponent<DrivableMech>());
    // Hashed once here so that the calls in each step pass integers instead of names.
    TurnHash = engine::Animator::StringToHash("Turn");
    ForwardHash = engine::Animator::StringToHash("Forward");
    UpHash = engine::Animator::StringToHash("Up");
    DownHash = engine::Animator::StringToHash("Down");
    Right90Hash = engine::Animator::StringToHash("Right90");
    Left90Hash = engine::Animator::StringToHash("Left90");
    Turn180Hash = engine::Animator::StringToHash("Turn180");
    makeShootHash = engine::Animator::StringToHash("MakeShoot");
}

void MechAnimationController::StandUp() {
    // Upright again, still facing where it was parked.
    if (DrivableMech* mech = drivableMech.Get()) {
        engine::Transform& t = mech->GetTransform();
        // Yaw is taken from the forward vector alone, which drops pitch and roll: facing (1, 0, 0)
        // gives 90 degrees.
        const float yaw = std::atan2(t.Forward().x, t.Forward().z);
        const glm::quat upright = engine::Quaternion::Euler(0.f, glm::degrees(yaw), 0.f);
        t.SetRotation(upright);
        // Spin left from before would tip the righted body over again.
        if (engine::Body* body = mech->MainRigidbody()) body->SetAngularVelocity(glm::vec3(0.f));
    }
    // A mech boarded again within 2.8 s of being left still has a switch-off pending, which would
    // freeze it under its new pilot.
    CancelInvoke(DisableAnimatorName);
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->SetTrigger(UpHash);
    }
}

void MechAnimationController::Down() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(DownHash);
    // The delay gives the sitting clip time to play before the animator stops.
    Invoke(DisableAnimatorName, DisableAnimatorDelay);
}

void MechAnimationController::DisableAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void MechAnimationController::Move(MechInputs inputs) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetFloat(ForwardHash, inputs.move.y);
    a->SetFloat(TurnHash, inputs.move.x);
    if (isSpider) return;
    // Worked out anew in each call, so the pose ends as soon as one of its conditions fails.
    makeShoot = false;
    bool triggered = false;
    if (buttonsAvailableForUse) {
        // At most one trigger is set per call: right goes before left, and both go before the half
        // turn.
        if (inputs.right90) a->SetTrigger(Right90Hash), triggered = true;
        else if (inputs.left90) a->SetTrigger(Left90Hash), triggered = true;
        else if (inputs.move.y <= -0.9f) a->SetTrigger(Turn180Hash), triggered = true;
        if (triggered) buttonsAvailableForUse = false;
    }
    // A call that has just triggered does not arm again. Holding the right button for 50 steps
    // thus gives one quarter turn, and the next needs a release first.
    if (!triggered && !inputs.right90 && !inputs.left90 && !(inputs.move.y < -0.9f)) buttonsAvailableForUse = true;
    // Pushing forward or sideways by 0.1 or more rules the pose out; pulling back does not.
    if (inputs.fire && inputs.move.y < 0.1f && std::abs(inputs.move.x) < 0.1f) {
        const DrivableMech* mech = drivableMech.Get();
        const MechGunController* guns = mech ? mech->GunController() : nullptr;
        const engine::Camera* camera = TargetManager::SceneCamera();
        makeShoot = guns && camera && guns->DirectionPermittedForShooting(camera->GetTransform().Forward());
    }
    a->SetBool(makeShootHash, makeShoot);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MechAnimationController, "MechAnimationController");
