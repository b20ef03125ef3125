/*
 * Drives a bicycle from the rider's input and throws him off after a hard impact. OnFrame reads
 * the axes, limits pedalling by stamina and passes the result to Pedal, which sets the wheels; the
 * physics step and AfterFrame keep the bicycle upright. DropFromSpeed leads through DropFrom to a
 * routine that turns the rider into a ragdoll and ends the ride. The crashed flag, shared with
 * BikeAnimatorController, shuts off pedalling and steering, and IsInitialized keeps the per-frame
 * work idle until Init is done.
 */
#include "game/vehicles/rides/BikeController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DrivingStats.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/rides/BikeAnimatorController.h"
#include "game/vehicles/rides/TwoWheelBody.h"
#include "game/vehicles/rides/TwoWheelDriving.h"

namespace game {

namespace {

constexpr float kBikeReverseShare = 0.2f;
constexpr float kDropDelay = 0.05f;

}  // namespace

void BikeController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    VehicleController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self) || !drivableVehicle) return;
    // Has to come before the animator's Init below, which sets it again until the rider sits.
    // Without a BikeAnimatorController it stays false and he can pedal at once.
    crashed = false;
    reversing = false;
    dropping = false;
    MotorInput = steerInput = leanInput = Speed = 0.f;
    engine::Body* body = MainRigidbody.Get();
    if (body) {
        body->SetConstraints(engine::BodyConstraints::None);
        body->SetMass(BikeMass);
        body->SetMaxAngularVelocity(MaxAngularSpeed);
    }
    holdRoll = true;
    mainDrivableVehicle.Reset(drivableVehicle);
    engine::SceneObject& root = body ? body->Owner() : drivableVehicle->Owner();
    const SteeringWheels* steering = root.GetComponentInChildren<SteeringWheels>(true);
    // The first steering wheel counts as the front one and any other wheel found as the rear; with
    // several others the last one wins. Without steering wheels there is no front wheel.
    const engine::WheelCollider* steered = steering && !steering->Wheels.empty() ? steering->Wheels.front().Get() : nullptr;
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    for (engine::WheelCollider* wheel : engine::WheelCollider::FindUnder(root)) {
        if (wheel == steered) FrontWheelCollider.Reset(wheel);
        else RearWheelCollider.Reset(wheel);
    }
    if (BikeAnimatorController* animation = Animator()) {
        auto* bike = dynamic_cast<DrivableBike*>(drivableVehicle);
        animation->Init(bike ? bike->animator() : nullptr);
        if (!engine::Object::Resolve(self)) return;
    }
    // The vehicle's own top speed is scaled by the hero's driving stat once per ride, so a change
    // of the stat shows at the next mounting.
    maxSpeed = drivableVehicle->MaxSpeed * DrivingStatFactor(StatsList::DrivingMaxSpeed);
    IsInitialized = true;
}

BikeAnimatorController* BikeController::Animator() const { return GetComponent<BikeAnimatorController>(); }

// A missing wheel counts as off the ground.
bool BikeController::AnyWheelGrounded() const {
    const engine::WheelCollider* front = FrontWheelCollider.Get();
    const engine::WheelCollider* rear = RearWheelCollider.Get();
    return (front && front->IsGrounded()) || (rear && rear->IsGrounded());
}

// --- each frame ------------------------------------------------------------------------------

void BikeController::OnFrame() {
    if (!IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    const engine::ObjectId self = Id();
    leanInput = Controls::GetAxis("Lean");
    if (Controls::GetButtonDown("Jump")) Jump();
    if (crashed) {
        MotorInput = 0.f;
        steerInput = 0.f;
        reversing = false;
    } else {
        MotorInput = Controls::GetAxis("Vertical");
        steerInput = Controls::GetAxis("Horizontal");
        // Needs both a backward input and a body already rolling backward. Pulling back while
        // still rolling forward leaves it false, and the brakes are worked out from that.
        reversing = MotorInput < 0.f && glm::dot(body->Velocity(), GetTransform().Forward()) < 0.f;
    }
    if (game::Player* hero = player.Get()) {
        CharacterStat& stamina = hero->stats.stamina;
        if (MotorInput <= 0.f) stamina.DoFixedUpdate();
        else stamina.SetAmount(-engine::Time::DeltaTime());
        // The stamina call may have ended the ride, and the body is dereferenced below.
        if (!engine::Object::Resolve(self) || !IsInitialized || !MainRigidbody.Get()) return;
        // Must precede Pedal, so that tired legs limit the torque of this same frame.
        MotorInput = PedallingOnStamina(MotorInput, stamina.Current);
    }
    Pedal(*MainRigidbody.Get());
    if (engine::AudioSource* rolling = cycleSound.Get()) rolling->SetEnabled(Speed > 5.f);
}

void BikeController::Pedal(engine::Body& body) {
    // The torque is about the body's own sideways axis, so it tips the bicycle nose up or down,
    // and only while the rider pedals forward.
    if (std::abs(leanInput) > LeanThreshold && MotorInput > 0.f)
        body.AddRelativeTorque(glm::vec3(leanInput * LeanTorque, 0.f, 0.f));
    // Signed speed along the body's forward axis in km/h: 5 m/s gives 18, and rolling backward
    // gives a negative value. The torque below compares it with maxSpeed, so both need the same
    // unit.
    Speed = glm::dot(body.Velocity(), body.Rotation() * glm::vec3(0.f, 0.f, 1.f)) * 3.6f;
    if (engine::WheelCollider* front = FrontWheelCollider.Get()) front->SetSteerAngle(steerInput * SteerAngle);
    if (engine::WheelCollider* rear = RearWheelCollider.Get())
        rear->SetMotorTorque(RearMotorTorque(Speed, maxSpeed, reversing, MotorInput, EngineTorque, 1.f, kBikeReverseShare));
    const TwoWheelBrakes brakes = ThrottleBrakes(MotorInput, reversing, Brake);
    brakingNow = brakes.braking;
    if (engine::WheelCollider* front = FrontWheelCollider.Get()) front->SetBrakeTorque(brakes.front);
    if (engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetBrakeTorque(brakes.rear);
}

void BikeController::Jump() {
    const engine::WheelCollider* rear = RearWheelCollider.Get();
    engine::Body* body = MainRigidbody.Get();
    // With the rear wheel in the air there is no hop, and no stamina is charged.
    if (!rear || !rear->IsGrounded() || !body) return;
    if (game::Player* hero = player.Get()) hero->stats.stamina.SetAmount(-HopStamina);
    // The body is looked up again after the stamina change, and the push goes along the world's up
    // axis, however the bicycle leans.
    if (engine::Body* still = MainRigidbody.Get()) still->AddForce(glm::vec3(0.f, 1.f, 0.f) * HopForce);
}

// --- each physics step and after each frame --------------------------------------------------

void BikeController::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    VehicleController::OnPhysicsStep();
    // The common step can end the ride or remove the vehicle, so both are checked before the roll
    // is held. A fall clears holdRoll to let the bicycle tip over.
    if (!engine::Object::Resolve(self) || !IsInitialized || !holdRoll) return;
    if (engine::Body* body = MainRigidbody.Get()) HoldRoll(*body);
}

void BikeController::AfterFrame() {
    if (!IsInitialized || !AnyWheelGrounded()) return;
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    const glm::vec3 euler = GetTransform().EulerAngles();
    // On the ground the roll is wiped while pitch and heading stay: (5, 90, 12) becomes (5, 90,
    // 0). With both wheels in the air this is skipped.
    body->GetTransform().SetEulerAngles(glm::vec3(euler.x, euler.y, 0.f));
}

// --- throwing the rider off ----------------------------------------------------------------------

void BikeController::DropFromSpeed(float relativeSpeed) {
    if (ImpactThrowsRiderOff(relativeSpeed, BicycleThrowOffImpact, AnyWheelGrounded())) DropFrom();
}

void BikeController::DropFrom() {
    // One fall at a time: a second contact before the first lands changes nothing.
    if (dropping || !IsActiveAndEnabled()) return;
    dropping = true;
    StartRoutine(DropRoutine());
}

engine::Routine BikeController::DropRoutine() {
    engine::Log::Info(DroppedMessage);
    // Set before the wait, so the rider has no control between the impact and the throw.
    crashed = true;
    co_await engine::WaitSeconds{kDropDelay};
    dropping = false;
    // The ride may have ended during the wait, and then there is nobody to throw.
    if (!IsInitialized) co_return;
    // Local copies, because the steps below can end the ride and clear the members they come from.
    const engine::Ref<game::Player> heroRef = player;
    const engine::Ref<engine::Body> bodyRef = MainRigidbody;
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    game::Player* hero = heroRef.Get();
    if (!hero || !entry) co_return;
    const engine::Ref<PlayerInteractionsManager> entryRef(entry);
    holdRoll = false;
    engine::Transform& t = hero->GetTransform();
    // Set while he still has his parent, so the 2 units run along the parent's axes. The test
    // below adds 2 in world height once the bicycle leans past about 66 degrees: at 70 its up axis
    // has y = 0.34, at 60 it has 0.5. Only then is he detached.
    t.SetLocalPosition(glm::vec3(0.f, 2.f, 0.f));
    // Off a bicycle lying on its side he starts higher.
    if (GetTransform().Up().y < 0.4f) t.SetPosition(t.Position() + glm::vec3(0.f, 2.f, 0.f));
    t.SetParent(nullptr, true);
    entry->SwitchSkeletons(false, false);
    if (game::Player* still = heroRef.Get()) still->ResetRotation();
    engine::SceneObject* ragdoll = nullptr;
    if (game::Player* still = heroRef.Get()) still->ReplaceOnRagdoll(true, ragdoll, false);
    if (engine::Body* body = bodyRef.Get()) body->SetConstraints(engine::BodyConstraints::None);
    // The ragdoll starts without roll, keeping its pitch and heading.
    if (ragdoll) {
        engine::Transform& rt = ragdoll->GetTransform();
        const glm::vec3 euler = rt.EulerAngles();
        rt.SetEulerAngles(glm::vec3(euler.x, euler.y, 0.f));
    }
    // Comes last, as it ends the ride that the steps above still work on.
    if (PlayerInteractionsManager* still = entryRef.Get()) still->GetOutFromVehicle(true);
}

void BikeController::DeInit(DeInitCallback callbackAfterDeInit) {
    holdRoll = false;
    dropping = false;
    if (engine::Body* body = MainRigidbody.Get()) {
        body->SetConstraints(engine::BodyConstraints::None);
        // Puts back the body's original centre of mass, then has the inertia tensor recomputed, so
        // nothing from the ride stays on the parked bicycle.
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.f;
    // Motor off and both brakes on, so the empty bicycle doesn't roll away. This has to happen
    // before the wheel references are dropped just below.
    if (engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetMotorTorque(0.f);
    if (engine::WheelCollider* front = FrontWheelCollider.Get()) front->SetBrakeTorque(Brake);
    if (engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetBrakeTorque(Brake);
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    const engine::ObjectId self = Id();
    if (BikeAnimatorController* animation = Animator()) animation->DeInit();
    if (!engine::Object::Resolve(self)) return;
    mainDrivableVehicle.Reset();
    // The base class finishes last and takes over the callback, after the bicycle's own state has
    // been cleared.
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::BikeController, "BikeController");
