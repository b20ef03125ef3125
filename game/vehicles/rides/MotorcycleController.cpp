/*
 * Turns the hero's input into the motion of a motorcycle and throws him off on a hard impact. Each
 * frame the input step stores throttle, steering and the reversing flag, and the drive, gear,
 * sound and brake steps read them in that order. The physics step uses the stored lean and holds
 * the roll; after the frame the bike is rolled into the turn from the same steering and speed.
 * Init must find the wheels, bars and model data first, and DeInit lets them go. A throw-off sets
 * crashed, which silences throttle and steering until Init or DeInit clears it.
 */
#include "game/vehicles/rides/MotorcycleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/animation/MyCustomIK.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/shell/DangerIndicator.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DrivingStats.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/car/SimpleWheelController.h"
#include "game/vehicles/rides/TwoWheelBody.h"
#include "game/vehicles/rides/TwoWheelDriving.h"

namespace game {

namespace {

constexpr float kPushForce = 1000.f;
constexpr float kMotorcycleReverseShare = 0.25f;
constexpr float kRollRate = 4.f;

void SetBrakes(engine::WheelCollider* front, engine::WheelCollider* rear, float frontTorque, float rearTorque) {
    if (front) front->SetBrakeTorque(frontTorque);
    if (rear) rear->SetBrakeTorque(rearTorque);
}

}  // namespace

void MotorcycleController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    CarController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self) || !drivableVehicle) return;
    // Clears what an earlier ride left behind; a crashed flag still set would keep the throttle
    // and steering dead.
    crashed = false;
    reversing = false;
    MotorInput = steerInput = leanInput = 0.f;
    mainDrivableVehicle.Reset(drivableVehicle);
    motorcycleSpecific.Reset(dynamic_cast<game::MotorcycleSpecific*>(VehicleSpecific.Get()));
    game::MotorcycleSpecific* specific = motorcycleSpecific.Get();
    if (!specific) {
        // Model data of another kind have no bars and no lean: the bike rides upright.
        engine::Log::Error(drivableVehicle->Owner().Name() + ": the motorcycle's model data are not a MotorcycleSpecific");
        leanAngle = 0.f;
    } else {
        leanAngle = specific->MaxLeanAngle;
    }
    SwithDriverModel(true);
    helm.Reset(specific ? specific->Helm.Get() : nullptr);
    // No steering angle turns no bars: nothing to scale by.
    helmAngleMultiplier = specific && SteerAngle != 0.f ? specific->HelmAngle / SteerAngle : 1.f;
    // The rest rotation is kept because each frame sets the bars from it. Adding to the current
    // rotation would let the bars drift, and DeInit needs it to straighten them.
    if (engine::SceneObject* bars = helm.Get()) helmStartRotation = bars->GetTransform().LocalEulerAngles();
    engine::Body* body = MainRigidbody.Get();
    if (body) {
        body->SetConstraints(engine::BodyConstraints::None);
        body->SetMass(MotorcycleMass);
        body->SetMaxAngularVelocity(MaxAngularSpeed);
    }
    holdRoll = true;
    // The first steered wheel is the front one and any other becomes the rear. If there are
    // several others the last one stays, and with no steered wheel the front remains empty, which
    // later steps allow for.
    engine::WheelCollider* steered = steerWheels.empty() ? nullptr : steerWheels.front().Get();
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    for (const auto& wheel : wheels) {
        engine::WheelCollider* w = wheel.Get();
        if (!w) continue;
        if (w == steered) FrontWheelCollider.Reset(w);
        else RearWheelCollider.Reset(w);
    }
    auto wheelController = [](engine::WheelCollider* w) {
        return w ? w->GetComponent<game::SimpleWheelController>() : nullptr;
    };
    FrontWheelController.Reset(wheelController(FrontWheelCollider.Get()));
    RearWheelController.Reset(wheelController(RearWheelCollider.Get()));
    if (game::SimpleWheelController* front = FrontWheelController.Get()) {
        engine::SceneObject* point = specific ? specific->FrontWheelPoint.Get() : nullptr;
        front->WheelPoint.Reset(point ? &point->GetTransform() : nullptr);
        front->ResetWheelCollider();
    }
    if (game::SimpleWheelController* rear = RearWheelController.Get()) rear->ResetWheelCollider();
    // The hero's driving stat scales the vehicle's own limit: a MaxSpeed of 200 with a factor of
    // 1.1 gives 220.
    maxSpeed = drivableVehicle->MaxSpeed * DrivingStatFactor(StatsList::DrivingMaxSpeed);
    // The frame and physics hooks return early while this is false, so it is confirmed once the
    // wheels and the top speed are in place.
    IsInitialized = true;
}

// Points the model's hand IK at the current hero's arms, matching limbs by name, so that his hands
// follow the bars. Limbs with other names are left alone, and false changes nothing.
void MotorcycleController::SwithDriverModel(bool on) {
    if (!on) return;
    const game::MotorcycleSpecific* specific = motorcycleSpecific.Get();
    MyCustomIK* hands = specific ? specific->HandsIKController.Get() : nullptr;
    PlayerManager* players = PlayerManager::Instance();
    const StuffHelper* stuff = players ? players->CurrentStuffHelper() : nullptr;
    if (!hands || !stuff) return;
    for (MyCustomIK::Limb& limb : hands->Limbs) {
        if (limb.LimbName == "RightArm") {
            limb.upperArm = stuff->RightUpperArm;
            limb.forearm = stuff->RightForeArm;
            limb.hand = stuff->RightHand;
        } else if (limb.LimbName == "LeftArm") {
            limb.upperArm = stuff->LeftUpperArm;
            limb.forearm = stuff->LeftForeArm;
            limb.hand = stuff->LeftHand;
        }
    }
}

bool MotorcycleController::AnyWheelGrounded() const {
    const engine::WheelCollider* front = FrontWheelCollider.Get();
    const engine::WheelCollider* rear = RearWheelCollider.Get();
    return (front && front->IsGrounded()) || (rear && rear->IsGrounded());
}

// --- each frame ------------------------------------------------------------------------------

void MotorcycleController::OnFrame() {
    if (!IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (!body || !vehicle) return;
    const engine::ObjectId self = Id();
    // A step may destroy this component, end the ride or lose the body. It is asked between steps,
    // and the body and vehicle are then fetched again instead of reusing the earlier pointers.
    const auto gone = [&] { return !engine::Object::Resolve(self) || !IsInitialized || !MainRigidbody.Get(); };
    InputStep(*body, *vehicle, engine::Time::DeltaTime());
    if (gone()) return;
    if (game::Player* hero = player.Get()) hero->stats.stamina.DoFixedUpdate();
    if (gone() || !DrivableVehicle.Get()) return;
    // Comes after the input step, whose throttle and reversing flag it reads, and before the
    // gears, sound and brakes, which depend on the speed measured here or on the same throttle.
    DriveStep(*MainRigidbody.Get(), *DrivableVehicle.Get());
    ShiftGears(MotorInput);
    ProceedEnginePitchSound(MotorInput);
    if (gone()) return;
    BrakeStep(*MainRigidbody.Get());
    BrakeEffect();
}

void MotorcycleController::InputStep(engine::Body& body, game::DrivableVehicle& vehicle, float dt) {
    const game::WaterSensor* sensor = vehicle.WaterSensor.Get();
    if (vehicle.DeepInWater && sensor && sensor->InWater()) {
        // Only the throttle is cleared in deep water. The early return leaves steering, lean and
        // the reversing flag at their last values.
        MotorInput = 0.f;
        if (engine::AudioSource* engineSource = EngineAudioSource.Get()) engineSource->Stop();
        if (DangerIndicator* warning = DangerIndicator::Instance()) warning->Activate(DrowningMessage);
        if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
        return;
    }
    // Read before the crashed check, so the lean input stays live while throttle and steering are
    // cut.
    leanInput = Controls::GetAxis("Lean");
    if (crashed) {
        MotorInput = 0.f;
        steerInput = 0.f;
        reversing = false;
        return;
    }
    MotorInput = Controls::GetAxis("Vertical");
    const float stick = Controls::GetAxis("Horizontal");
    // Steering moves a fraction of the remaining way to the stick: from 0.2 with the stick at 1
    // and a fraction of 0.25 it becomes 0.4. The last argument tells the helper that the stick is
    // released.
    steerInput += (stick - steerInput) * MotorcycleSteerFraction(dt, speed, maxSpeed, stick == 0.f);
    // Turns the velocity into the bike's own frame, where z is the speed forwards whatever way the
    // bike faces.
    const glm::vec3 local = glm::inverse(body.Rotation()) * body.Velocity();
    // Pulling back counts as reverse only once the bike has nearly stopped or already rolls
    // backwards. At a forward speed of 5 the flag stays false.
    reversing = MotorInput < 0.f && local.z < 0.1f;
}

void MotorcycleController::DriveStep(engine::Body& body, game::DrivableVehicle& vehicle) {
    if (game::SimpleWheelController* front = FrontWheelController.Get()) front->ResetWheelCollider();
    if (game::SimpleWheelController* rear = RearWheelController.Get()) rear->ResetWheelCollider();
    const glm::vec3 forward = body.Rotation() * glm::vec3(0.f, 0.f, 1.f);
    // Speed along the bike's nose, with 3.6 turning metres per second into km/h: 10 becomes 36,
    // rolling backwards is negative and sideways sliding adds nothing.
    speed = glm::dot(body.Velocity(), forward) * 3.6f;
    const float steer = MotorcycleFrontSteer(SteerAngle, steerInput, speed, maxSpeed);
    if (engine::WheelCollider* front = FrontWheelCollider.Get()) front->SetSteerAngle(steer);
    if (engine::SceneObject* bars = helm.Get())
        bars->GetTransform().SetLocalEulerAngles(helmStartRotation + glm::vec3(0.f, 0.f, steer * helmAngleMultiplier));
    // Keeps the gear's share of the torque within bounds: 0.05 is raised to 0.1 and 3 is cut to 2,
    // so no gear leaves the wheel without drive.
    const float driveShare = std::clamp(gearEffect, 0.1f, 2.f);
    const float torque = engineEnabled
                             ? RearMotorTorque(speed, maxSpeed, reversing, MotorInput, EngineTorque, driveShare, kMotorcycleReverseShare)
                             : 0.f;
    if (engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetMotorTorque(torque);
    const float vertical = Controls::GetAxis("Vertical");
    // A push on the body in addition to the wheel torque, given only with a wheel on the ground so
    // that the bike gains no thrust in the air. With Acceleration 2, a stat factor of 1 and half
    // throttle it is 1000 * 2 * 1 * 0.5 = 1000.
    if (engineEnabled && !crashed && speed <= maxSpeed && !reversing && vertical > 0.f && AnyWheelGrounded())
        body.AddForce(forward * kPushForce * vehicle.Acceleration * DrivingStatFactor(StatsList::CarAcceleration) * vertical);
}

void MotorcycleController::BrakeStep(engine::Body& body) {
    const TwoWheelBrakes brakes = ThrottleBrakes(MotorInput, reversing, Brake);
    isBraking = brakes.braking;
    SetBrakes(FrontWheelCollider.Get(), RearWheelCollider.Get(), brakes.front, brakes.rear);
    // Slows the body directly as well as through the wheels. The sign comes from the throttle:
    // -0.5 with a Brake of 2000 pushes 1000 backwards. In the air only the wheels are braked.
    if (brakes.braking && AnyWheelGrounded())
        body.AddForce(body.Rotation() * glm::vec3(0.f, 0.f, 1.f) * MotorInput * Brake);
}

// --- each physics step: the lean stick ----------------------------------------------------------

void MotorcycleController::OnPhysicsStep() {
    if (!IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    // Off after a throw-off, which lets the riderless bike fall over.
    if (holdRoll) HoldRoll(*body);
    // The torque acts about the bike's own right axis, so it lifts or lowers the nose. Ground and
    // air have separate strengths, and a zero result leaves the body alone.
    const float pitch = LeanTorque(leanInput, LeanThreshold, AnyWheelGrounded(), LeanGroundTorque, LeanAirTorque);
    if (pitch != 0.f) body->AddRelativeTorque(glm::vec3(pitch, 0.f, 0.f));
}

// --- after each frame: the roll into the turn ----------------------------------------------------

void MotorcycleController::AfterFrame() {
    if (!IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    // In the air the roll is left as it is; easing it would turn the bike with nothing to lean
    // against.
    if (!body || !AnyWheelGrounded()) return;
    engine::Transform& t = body->GetTransform();
    // A bike tipped to 90 degrees or beyond is not rolled back upright from here.
    if (t.Up().y <= 0.f) return;
    const float target = MotorcycleTargetRoll(leanAngle, steerInput, speed, speedToNextGear, maxSpeed);
    SetRoll(t, EaseRoll(Roll(t), target, kRollRate, engine::Time::DeltaTime()));
}

// --- throwing the rider off ----------------------------------------------------------------------

void MotorcycleController::DropFromSpeed(float impact) {
    if (ImpactThrowsRiderOff(impact, MotorcycleThrowOffImpact, AnyWheelGrounded())) DropFrom();
}

// Reached from the bike trigger as well as from an impact. The request is dropped while getting
// out is not possible or this controller is disabled.
void MotorcycleController::DropFrom() {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!entry || !entry->IsPossibleGetOut() || !IsActiveAndEnabled()) return;
    StartRoutine(DropRoutine());
}

engine::Routine MotorcycleController::DropRoutine() {
    if (IsInitialized) {
        crashed = true;
        holdRoll = false;
        // Local copies of the references, because the calls below may run DeInit and clear the
        // members.
        const engine::Ref<engine::Body> bodyRef = MainRigidbody;
        const engine::Ref<game::Player> heroRef = player;
        engine::Body* body = bodyRef.Get();
        // Taken before the rider is detached, so that the ragdoll carries on at the speed the bike
        // had.
        const glm::vec3 velocity = body ? body->Velocity() : glm::vec3(0.f);
        if (body) body->SetConstraints(engine::BodyConstraints::None);
        if (game::Player* hero = heroRef.Get()) {
            engine::Transform& t = hero->GetTransform();
            // The hero is raised by one unit and then unparented with his world position kept, so
            // he no longer moves with the bike when the ragdoll takes over.
            t.SetPosition(t.Position() + glm::vec3(0.f, 1.f, 0.f));
            t.SetParent(nullptr, true);
        }
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->ResetCharacterHipsParent();
        if (game::Player* hero = heroRef.Get()) hero->ReplaceOnRagdoll(true, velocity, false);
        if (engine::Body* still = bodyRef.Get()) still->SetConstraints(engine::BodyConstraints::None);
        // Comes last because leaving the vehicle may take this controller off the bike, while the
        // steps above still need the hero and the body.
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->GetOutFromVehicle(true);
    }
    // The rider is already off at this point, so the wait only delays the end of the routine.
    co_await engine::WaitSeconds{0.05f};
}

void MotorcycleController::DeInit(DeInitCallback callbackAfterDeInit) {
    if (engine::SceneObject* bars = helm.Get()) bars->GetTransform().SetLocalEulerAngles(helmStartRotation);
    if (game::SimpleWheelController* front = FrontWheelController.Get()) front->WheelPoint.Reset();
    if (engine::Body* body = MainRigidbody.Get()) {
        // Undoes the ride's changes to the mass centre and inertia, so the body does not keep them
        // once the controller is gone.
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.f;
    if (engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetMotorTorque(0.f);
    // Motor off and both brakes full must be set while the wheel references still exist. The
    // values stay on the wheels, so an abandoned bike is held by its brakes.
    SetBrakes(FrontWheelCollider.Get(), RearWheelCollider.Get(), Brake, Brake);
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    FrontWheelController.Reset();
    RearWheelController.Reset();
    holdRoll = false;
    crashed = false;
    helm.Reset();
    motorcycleSpecific.Reset();
    mainDrivableVehicle.Reset();
    // The base step runs last, after this class has finished with the body and wheels. The
    // callback is moved into it and must not be used here afterwards.
    CarController::DeInit(std::move(callbackAfterDeInit));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MotorcycleController, "MotorcycleController");
