// The hero's side of vehicles: switching his body off and on around the seat, the animated,
// instant and forced ways in and out, the jump out of a moving vehicle, the driver proxy that
// stands in for him as a target while he sits, and the walk to a chosen vehicle.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/population/DriverStatus.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

namespace {

// IssueProxy schedules the wake-up under this key and ReturnProxy cancels it by the same key, so
// both must keep using this one constant.
constexpr const char* kDelayedActivatorCall = "DelayedDriverStatusActivator";

// Switches the whole object that owns the sensor, not just the sensor component; a hero without a
// sensor is skipped.
void SetSensorActive(Player& hero, bool active) {
    if (CharacterSensor* sensor = hero.CharacterSensor.Get()) sensor->Owner().SetActive(active);
}

void SetComponentEnabled(engine::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

// With no camera manager or a null target, the camera keeps the target it had.
void CameraFollows(engine::Transform* target) {
    if (CameraManager* cameras = CameraManager::Instance(); cameras && target) cameras->SetCameraTarget(target);
}

}  // namespace

// --- getting in and out ------------------------------------------------------------------

void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    // Without a vehicle nothing is switched, and the in/out event is not raised either.
    if (!vehicle) return;
    // The calls below run code of the hero, the weapons and the vehicle, so both objects are
    // checked through these references before they are used late in the method.
    const engine::Ref<Player> self(this);
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    AnimationController* locomotion = Locomotion();
    engine::Animator* animator = locomotion ? locomotion->MainAnimator.Get() : nullptr;
    if (isInOut && locomotion) locomotion->DropPendingExit();
    // Locomotion, collider, pass-through guard and sensor switch together: off while the hero
    // boards, on again when he leaves.
    SetComponentEnabled(locomotion, !isInOut);
    SetComponentEnabled(collider.Get(), !isInOut);
    SetComponentEnabled(dontGoThroughThings.Get(), !isInOut);
    SetSensorActive(*this, !isInOut);
    // A transformer's body is not made kinematic on boarding, while getting out clears the flag
    // for every hero.
    if (engine::Body* body = rigidbody.Get()) {
        // Getting out leaves the body free again: nothing else would make it dynamic after a
        // step-out exit.
        if (isInOut && !IsTransformer) body->SetIsKinematic(true);
        else if (!isInOut) body->SetIsKinematic(false);
    }
    game::WeaponController* weapons = WeaponController();
    if (isInOut) {
        // Boarding disables the Player component itself. ForcedOutOfTheVehicle enables it again;
        // the animated way out does not do so in this method.
        SetEnabled(false);
        if (weapons) weapons->HideWeapon();
    } else {
        SetComponentEnabled(animator, true);
        // The weapon comes back at once only when no exit animation is expected or after a crash.
        if ((!vehicle->HasExitAnimation() || crash) && weapons) weapons->ShowWeapon();
    }
    // Shared ending of the forced, instant and animated ways. The event comes last, so its
    // listeners see the hero after the seat change has been applied or started.
    const auto finish = [&] {
        if (!self.Live()) return;
        if (game::WeaponController* w = WeaponController()) w->CheckReloadOnWakeUp();
        PlayerGetInOutVehicleEvent.Invoke(isInOut);
    };
    glm::vec3 offset(0.f);
    if (!isInOut) {
        // The offset starts at zero and goes through the door check; both the forced exit and the
        // choice of side below use it.
        const bool blocked = vehicle->IsDoorBlockedOffset(BlockedLayerMask, &GetTransform(), offset, false);
        // Any one reason is enough: a crash with a free door and an exit animation still ends in
        // the forced exit.
        if (blocked || crash || !vehicle->HasExitAnimation()) {
            ForcedOutOfTheVehicle(offset, vehicle);
            // The driver is reset only after the hero has been detached and placed outside.
            if (DrivableVehicle* v = vehicleRef.Live()) v->ResetDriver();
            finish();
            return;
        }
    } else if (MoveToCarTimer >= MoveToCarTimeout || !vehicle->HasEnterAnimation()) {
        // A walk that used up MoveToCarTimeout boards without animation, as does a vehicle that
        // has none. The timer then goes back to 0, or the next boarding would count as timed out
        // too.
        EnterToVehicleInstantly(vehicle);
        MoveToCarTimer = 0.f;
        finish();
        return;
    }
    // Only the animated way reaches this point; the instant and forced ways clear the flag
    // instead.
    vehicle->AnimateGetInOut = true;
    // On boarding the offset is still zero, so the side follows from where the hero stands; on
    // exit the door offset shifts the tested point.
    const bool toLeft = vehicle->PointOnTheLeft(GetTransform().Position() + offset);
    // The hero is put at the exit point of the chosen side before the animation starts; a
    // transformer stays where he is.
    if (!isInOut && !IsTransformer) GetTransform().SetPosition(vehicle->GetExitPosition(toLeft));
    if (locomotion) locomotion->GetInOutVehicle(vehicle->GetVehicleType(), isInOut, force, toLeft, false, false);
    if (!isInOut) {
        if (DrivableVehicle* v = vehicleRef.Live()) v->ResetDriver();
    }
    finish();
}

void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    if (!vehicle) return;
    vehicle->AnimateGetInOut = false;
    AnimationController* locomotion = Locomotion();
    engine::Animator* animator = locomotion ? locomotion->MainAnimator.Get() : nullptr;
    SetComponentEnabled(animator, false);
    if (!IsTransformer) {
        // The hero is moved only if the vehicle has an entry point 0; otherwise he boards from
        // where he stands.
        if (engine::Transform* door = vehicle->EnterFromPosition(0)) {
            GetTransform().SetPosition(door->Position());
            // glm takes w first, so this is the identity: no rotation relative to the parent.
            GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        }
    }
    // A vehicle that drives the hero's animations itself needs neither the trigger nor the bone
    // fitting below.
    if (vehicle->IsControlsPlayerAnimations()) return;
    engine::Log::Info("tes trasfoemer");
    if (locomotion) locomotion->SetGetInTrigger(*vehicle);
    // Switched off a second time so that the animator is off while the bones are fitted, whatever
    // SetGetInTrigger did to it.
    SetComponentEnabled(animator, false);
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) {
        entry->MoveCharacterToSitPosition(entry->CharacterHips(), entry->DriverHips(), 1.f);
        entry->TweakingSkeleton(entry->CharacterHips(), entry->DriverHips(), 1.f);
    }
}

// Puts the hero outside without playing a clip. For a vehicle at (10, 0, 5) and an offset of (2,
// 0, 0) he lands at (12, 0, 5). With a null vehicle he is still detached and enabled, but not
// moved.
void Player::ForcedOutOfTheVehicle(glm::vec3 offset, DrivableVehicle* vehicle) {
    GetTransform().SetParent(nullptr, true);
    AnimationController* locomotion = Locomotion();
    if (engine::Animator* animator = locomotion ? locomotion->MainAnimator.Get() : nullptr) animator->Rebind();
    if (vehicle) vehicle->AnimateGetInOut = false;
    SetEnabled(true);
    if (vehicle) GetTransform().SetPosition(vehicle->GetTransform().Position() + offset);
    if (locomotion) {
        // No clip runs between start and end here, so both handlers are called back to back to
        // leave locomotion in its after-exit state.
        locomotion->ExitAnimStart();
        locomotion->ExitAnimEnd();
    }
}

// --- the jump out of a moving vehicle -------------------------------------------------------

namespace {

// Passed to the routine by value, because the routine goes on after JumpOutFromVehicle has
// returned.
struct JumpOut {
    bool canWakeUp;
    // How long the routine waits between placing the hero at the jump point and giving him back
    // his collider and free body.
    float animationTimeLength;
    bool isReplaceOnRagdoll;
    bool jumpInAir;
    bool revertYRotateOnFinish;
};

// Works in three stages: start the exit animation, place the hero at the jump point one physics
// step later, then restore his body after the animation time and optionally turn him into a
// ragdoll. The hero is held by plain reference, so heroRef must be checked after each wait before
// he is touched.
engine::Routine JumpOutRoutine(Player& hero, JumpOut jump) {
    const engine::Ref<Player> heroRef(&hero);
    AnimationController* locomotion = hero.GetComponent<AnimationController>();
    if (locomotion) {
        locomotion->tweakStart = false;
        locomotion->SetEnabled(true);
        locomotion->ExitAnimStart();
        if (engine::Animator* animator = locomotion->MainAnimator.Get()) animator->SetEnabled(true);
    }
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // The vehicle comes from the interactions manager, not from the caller, and is kept as a
    // reference because it may disappear during the waits.
    const engine::Ref<DrivableVehicle> vehicle(entry ? entry->LastDrivableVehicle.Live() : nullptr);
    if (locomotion && vehicle.Live())
        locomotion->GetInOutVehicle(vehicle->GetVehicleType(), false, false, true, true, jump.jumpInAir);
    co_await engine::NextPhysicsStep{};

    if (!heroRef.Live()) co_return;
    // A hero who died meanwhile is not moved to the jump point, though the rest of the routine
    // still runs.
    if (DrivableVehicle* v = vehicle.Live(); v && !hero.Dead) {
        if (engine::Transform* point = v->VehiclePoints.JumpOutPosition.Get()) hero.GetTransform().SetPosition(point->Position());
    }
    CameraFollows(&hero.GetTransform());
    co_await engine::WaitSeconds{jump.animationTimeLength};

    if (!heroRef.Live()) co_return;
    // He is detached before his collider and free body return, so physics takes over a hero who no
    // longer hangs on the vehicle.
    hero.GetTransform().SetParent(nullptr, true);
    SetComponentEnabled(hero.collider.Get(), true);
    if (engine::Body* body = hero.rigidbody.Get()) body->SetIsKinematic(false);
    hero.SetEnabled(true);
    SetSensorActive(hero, true);
    // Fetched again, because the pointer taken before the waits may be stale by now.
    locomotion = hero.GetComponent<AnimationController>();
    if (locomotion) locomotion->ExitAnimEnd();
    if (jump.isReplaceOnRagdoll && heroRef.Live()) {
        hero.ReplaceOnRagdoll(jump.canWakeUp, false);
        // The hero is checked once more, since replacing him with a ragdoll may have removed him.
        if (engine::Transform* hips = heroRef.Live() ? hero.GetRagdollHips() : nullptr) {
            CameraFollows(hips);
            if (engine::Body* hipsBody = hips->Owner().GetComponent<engine::Body>()) {
                engine::Body* vehicleBody = vehicle.Live() ? vehicle->MainRigidbody() : nullptr;
                const glm::vec3 carried = vehicleBody ? vehicleBody->Velocity() : glm::vec3(0.f);
                // VelocityChange ignores mass. A vehicle moving at (0, 0, 10) gives the hips (0,
                // 0.2, 30); a missing vehicle or body leaves just the small upward push.
                hipsBody->AddForce(carried * 3.f + glm::vec3(0.f, 1.f, 0.f) * 0.2f, engine::ForceMode::VelocityChange);
            }
        }
    }
    if (!heroRef.Live()) co_return;
    // Turns the hero to face the opposite way and points the camera at him again, even if it was
    // following the ragdoll hips.
    if (jump.revertYRotateOnFinish) {
        engine::Transform& t = hero.GetTransform();
        t.SetForward(-t.Forward());
        CameraFollows(&t);
    }
    hero.ResetRotation();
}

}  // namespace

void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle) {
    (void)lookOnVehicleFirst;
    // A transformer neither jumps nor has the vehicle's driver reset.
    if (IsTransformer) return;
    StartRoutine(JumpOutRoutine(*this, {canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir,
                                        revertYRotateOnFinish}));
    // The vehicle argument serves only this reset; the routine works with the manager's last
    // vehicle, so callers should pass that same one.
    if (vehicle) vehicle->ResetDriver();
}

// --- the driver proxy -----------------------------------------------------------------------

namespace {

// Takes the proxy from the pool onto the vehicle at the local pose; the hits on it go to the
// vehicle until it returns to the pool.
void IssueProxy(Player& hero, DrivableVehicle& vehicle, const glm::vec3& localPosition, const glm::vec3& localEuler,
                float delayedActivateTime) {
    // With no pool, prefab or pooled object the method stops before it changes the hero or the
    // vehicle.
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = hero.DriverStatusPrefab.Get();
    engine::SceneObject* proxy = pool && prefab ? pool->GetFromPool(prefab) : nullptr;
    if (!proxy) return;
    hero.initiatedDriverStatusGO.Reset(proxy);
    DriverStatus* status = proxy->GetComponent<DriverStatus>();
    // Kept so that the return handler can remove exactly this subscription; otherwise a reused
    // proxy would go on reporting hits to the old vehicle.
    engine::EventHandle relay{};
    if (status) relay = status->AddDamageEvent(&vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    const engine::Ref<Player> heroRef(&hero);
    const engine::Ref<DriverStatus> statusRef(status);
    // The cleanup hangs on the return itself, so it runs whoever sends the proxy back. It holds
    // references because the hero or status may be gone by then.
    pool->AddBeforeReturnEvent(proxy, [heroRef, statusRef, relay](engine::SceneObject&) {
        if (DriverStatus* s = statusRef.Get()) s->RemoveDamageEvent(relay);
        if (Player* h = heroRef.Get()) h->initiatedDriverStatusGO.Reset();
    });
    engine::Transform& t = proxy->GetTransform();
    // The parent is set first, because the position and angles that follow are relative to the
    // vehicle.
    t.SetParent(&vehicle.GetTransform(), false);
    t.SetLocalPosition(localPosition);
    t.SetLocalEulerAngles(localEuler);
    hero.InitiatedDriverStatus.Reset(status);
    if (status) {
        status->Init(&hero.Owner(), true);
        vehicle.CurrentDriver.Reset(status);
    }
    // With a delay of 1.5 the proxy is set up now but stays inactive until the scheduled call
    // wakes it; with 0 its active state is left alone.
    if (delayedActivateTime > 0.f) {
        proxy->SetActive(false);
        hero.Invoke(kDelayedActivatorCall, delayedActivateTime, [&hero] { hero.DelayedDriverStatusActivator(); });
    }
}

void ReturnProxy(Player& hero) {
    // A pending wake-up must not reach a proxy that is back in the pool or issued again.
    hero.CancelInvoke(kDelayedActivatorCall);
    // The return handler clears this reference, so a second call after a completed return finds
    // nothing to do.
    engine::SceneObject* proxy = hero.initiatedDriverStatusGO.Get();
    if (!proxy) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(proxy);
}

}  // namespace

// Getting out uses neither the vehicle nor the delay, so a null vehicle matters only when getting
// in.
void Player::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    if (!isGettingIn) {
        ReturnProxy(*this);
        return;
    }
    if (!vehicle) return;
    const game::VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    IssueProxy(*this, *vehicle, specific ? specific->PlayerDriverStatusPosition : glm::vec3(0.f),
               specific ? specific->PlayerDriverStatusRotation : glm::vec3(0.f), delayedActivateTime);
}

// Differs from ProceedDriverStatus only in the pose: the proxy sits at the vehicle's own origin,
// unrotated.
void Player::ProceedDriverAnimalStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    if (!isGettingIn) {
        ReturnProxy(*this);
        return;
    }
    if (vehicle) IssueProxy(*this, *vehicle, glm::vec3(0.f), glm::vec3(0.f), delayedActivateTime);
}

void Player::DelayedDriverStatusActivator() {
    if (engine::SceneObject* proxy = initiatedDriverStatusGO.Get()) proxy->SetActive(true);
}

// --- the walk to a vehicle --------------------------------------------------------------------

void Player::MoveToCarFunction(glm::vec2 moveInput) {
    if (!MoveToCar) {
        MoveOnFoot(moveInput);
        return;
    }
    // Adds one physics step per call, so it measures real waiting only if called once per step: 50
    // calls at 0.02 make 1 second.
    MoveToCarTimer += engine::Time::FixedDeltaTime();
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = entry ? entry->LastDrivableVehicle.Live() : nullptr;
    engine::NavMeshAgent* navigation = agent.Live();
    // Leaves MoveToCarTimer alone, because GetInOutVehicle reads it to choose between animated and
    // instant boarding.
    const auto stopWalking = [&] {
        if (navigation) navigation->SetEnabled(false);
        MoveToCar = false;
    };
    if (!entry || !vehicle) {
        stopWalking();
        return;
    }
    const bool animal = vehicle->GetComponent<AnimalSpecific>() != nullptr;
    engine::Body* vehicleBody = vehicle->MainRigidbody();
    if (vehicleBody && glm::length(vehicleBody->Velocity()) > BlocketMoveToCarSpeed) {
        // A vehicle that moves too fast restarts the wait, so the timeout counts only the time
        // since it slowed down. The walk itself continues below.
        MoveToCarTimer = 0.f;
    } else if (MoveToCarTimer >= MoveToCarTimeout && entry->IsAbleToInteractWithVehicle()) {
        stopWalking();
        // After a timeout a vehicle is boarded from where the hero stands; for an animal only the
        // walk ends.
        if (!animal) entry->InteractionWithVehicle();
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    if (glm::distance(position, vehicle->GetTransform().Position()) > RangeToStop) stopWalking();
    // Any movement input by the player cancels the walk.
    if (moveInput != glm::vec2(0.f)) {
        stopWalking();
        entry->RemoveObstacles();
        return;
    }
    const engine::Transform* door = CarToMove.Get();
    const glm::vec3 doorPosition = door ? door->Position() : vehicle->GetTransform().Position();
    if (navigation) {
        navigation->SetEnabled(true);
        navigation->SetDestination(doorPosition);
    }
    const glm::vec3 toDoor = doorPosition - position;
    // The dot product is the squared distance, so DistanceForDoor is a squared value too: 4 would
    // mean 2 units.
    if (glm::dot(toDoor, toDoor) <= DistanceForDoor && entry->InteractionsAllowed()) {
        stopWalking();
        entry->InteractionWithVehicle();
        // Seated on an animal, the hub takes over the ride (camera, input, the hero's parts).
        if (animal)
            if (GameManager* hub = GameManager::Instance()) hub->GetOnAnimal();
        return;
    }
    // With an agent the hero heads for its next steering point, not straight for the door. The
    // length test below avoids dividing by zero when he already stands on it.
    const glm::vec3 steering = navigation ? navigation->SteeringTarget() - position : toDoor;
    const float length = glm::length(steering);
    move = SmoothVelocityVector(length > 0.f ? steering / length : glm::vec3(0.f));
}

void Player::AbortMoveToCar() { MoveToCar = false; }

// Filters only the horizontal part and returns a unit direction, or zero when almost nothing is
// left. A filtered (0.3, 0.4) has length 0.5 and becomes (0.6, 0, 0.8).
glm::vec3 Player::SmoothVelocityVector(glm::vec3 v) {
    velocityFilter.AddSample(glm::vec2(v.x, v.z));
    const glm::vec2 filtered = velocityFilter.GetValue();
    const glm::vec3 flat(filtered.x, 0.f, filtered.y);
    const float length = glm::length(flat);
    return length < 0.00001f ? glm::vec3(0.f) : flat / length;
}

namespace {

engine::Routine MoveAtEndOfFrame(engine::Transform& t, glm::vec3 offset) {
    co_await engine::EndOfFrame{};
    // The position is read after the wait, so movement made during the frame is kept and the
    // offset is added on top.
    t.SetPosition(t.Position() + offset);
}

}  // namespace

void Player::ApplyOffset(glm::vec3 offset) {
    // On an inactive object the offset is dropped, not kept for later.
    if (Owner().ActiveInHierarchy()) StartRoutine(MoveAtEndOfFrame(GetTransform(), offset));
}

}  // namespace game
