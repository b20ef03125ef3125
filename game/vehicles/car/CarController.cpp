/*
 * Drives a car from the input axes. Init collects the wheels, model data and sounds of the
 * vehicle; from then on OnFrame turns the steered wheels, while OnPhysicsStep measures the speed,
 * updates brake effects, gears and engine sound, and lastly pushes the body and the wheels. The
 * speed, braking flag and gear set early in a step are read by its later parts, so their order
 * matters. DeInit undoes the setup, at once or, when getting out is animated, after a delay that
 * OnDisable can cut short.
 */
#include "game/vehicles/car/CarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/Layers.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "game/input/Controls.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/vehicles/car/CarDriving.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DrivingStats.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

// The drive, motor, yaw and stabilization values are multiplied by the step length before use; the
// two brake torques are applied as they stand.
constexpr float kDriveForce = 800000.f;
constexpr float kMotorTorque = 30000.f;
constexpr float kBrakingTorque = 800000.f;
constexpr float kYawTorque = 1000.f;
constexpr float kStabilizationForce = 3000000.f;
constexpr float kStopBrakeTorque = 100.f;

std::vector<engine::Ref<engine::WheelCollider>> WheelsUnder(engine::Transform& node) {
    std::vector<engine::Ref<engine::WheelCollider>> found;
    for (engine::WheelCollider* wheel : engine::WheelCollider::FindUnder(node.Owner())) found.emplace_back(wheel);
    return found;
}

}  // namespace

void CarController::OnCreate() {
    auto resolve = [](int32_t& number, const char* name) {
        // Only a number still at -1 is looked up by name, so a layer set beforehand is kept.
        if (number == -1) number = engine::Layers::NameToLayer(name);
    };
    resolve(chatacterLayerNumber, "Character");
    resolve(smallDynamicLayerNumber, "SmallDynamic");
    resolve(terrainLayerNumber, "Terrain");
    resolve(staticObjectLayerNumber, "SimpleStaticObject");
    resolve(complexStaticObjectLayerNumber, "ComplexStaticObject");
    resolve(bigDynamicLayerNumber, "BigDynamic");
    resolve(defaultLayerNumber, "Default");
}

void CarController::Init(game::DrivableVehicle* drivableVehicle) {
    // The id is taken before the base call and resolved after it, so that no member is touched if
    // that call destroyed this component.
    const engine::ObjectId self = Id();
    VehicleController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self) || !drivableVehicle) return;
    engine::Body* body = MainRigidbody.Get();
    engine::Transform& root = body ? body->GetTransform() : drivableVehicle->GetTransform();
    wheels = WheelsUnder(root);
    // Emptied first, so that a vehicle without a SteeringWheels component does not keep the
    // previous one's wheels.
    steerWheels.clear();
    if (SteeringWheels* steering = root.Owner().GetComponentInChildren<SteeringWheels>(true)) steerWheels = steering->Wheels;
    // Releases the brake torque that StopVehicle leaves on the wheels of a parked car.
    for (auto& wheel : wheels)
        if (engine::WheelCollider* w = wheel.Get()) w->SetBrakeTorque(0.f);
    // Null when the model data is not of the car kind; the engine sound, brake effects and door
    // animation are then skipped.
    carSpecific.Reset(dynamic_cast<game::CarSpecific*>(VehicleSpecific.Get()));
    vehicleStatus.Reset(drivableVehicle->GetVehicleStatus());
    if (game::CarSpecific* specific = carSpecific.Get()) {
        vehicleSound = drivableVehicle->SoundsPrefab;
        if (VehicleSound* sounds = vehicleSound.Get()) {
            // The model's clips replace those of the sound component only where the model has
            // some.
            if (!specific->EngineSounds.empty()) sounds->EngineSounds = specific->EngineSounds;
            if (specific->GearShiftSound) sounds->GearShiftSound = specific->GearShiftSound;
        }
        engine::AudioSource* brake = BrakeAudioSource.Get();
        if (specific->BrakeSound && brake) {
            brake->SetClip(specific->BrakeSound);
            brake->SetLoop(true);
        }
        if (engine::AudioSource* engineSource = EngineAudioSource.Get()) engineSource->SetPitch(0.7f);
    }
    const float top = CalcMaxSpeed(false);
    // A top speed of 200 gives 28 per gear. In the time-out below the top speed cancels out, so
    // any positive one gives 1 / 0.84, about 1.19.
    speedToNextGear = 0.7f * top / 5.f;
    // A car without a top speed has no gears to shift between; its time-out stays as it was.
    if (speedToNextGear > 0.f) shiftGearTimeOut = top / (speedToNextGear * 6.f);
    currGear = 0;
    gearEffect = 1.f;
    shiftGearTimer = 0.f;
    // Set last; until then Drowning does nothing.
    inited = true;
}

float CarController::CalcMaxSpeed(bool isReverse) const {
    const game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    // Without a vehicle the base speed is 0. The qualifier is needed, since the plain name would
    // find this member function instead of the free one.
    return game::CalcMaxSpeed(vehicle ? vehicle->MaxSpeed : 0.f, isReverse, DrivingStatFactor(StatsList::DrivingMaxSpeed));
}

// A missing wheel counts as off the ground, and so does a car with no wheels at all.
bool CarController::AllWheelsGrounded() const {
    if (wheels.empty()) return false;
    for (const auto& wheel : wheels) {
        const engine::WheelCollider* w = wheel.Get();
        if (!w || !w->IsGrounded()) return false;
    }
    return true;
}

void CarController::OnFrame() {
    if (!IsInitialized) return;
    // The angle is absolute, so the wheels straighten as soon as the axis returns to 0.
    const float steer = MaxSteerAngle * Controls::GetAxis("Horizontal");
    for (auto& wheel : steerWheels)
        if (engine::WheelCollider* w = wheel.Get()) w->SetSteerAngle(steer);
}

void CarController::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    VehicleController::OnPhysicsStep();
    if (!engine::Object::Resolve(self) || !IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (!body || !vehicle) return;
    const float dt = engine::Time::FixedDeltaTime();
    const glm::vec3 forward = body->Rotation() * glm::vec3(0.f, 0.f, 1.f);
    // The velocity along the nose in km/h: 10 m/s forward gives 36, reversing gives a negative
    // value, and sliding sideways adds nothing.
    speed = glm::dot(body->Velocity(), forward) * 3.6f;
    const float v = Controls::GetAxis("Vertical");
    const float h = Controls::GetAxis("Horizontal");
    // Taken from the raw axis rather than the engine's throttle, so braking is still recognised
    // with the engine switched off. It has to precede BrakeEffect and the pitch update, which read
    // it.
    isBraking = IsBrakingThrottle(v, speed);
    BrakeEffect();
    const float throttle = engineEnabled ? v : 0.f;
    ShiftGears(throttle);
    ProceedEnginePitchSound(throttle);
    // Checked again because the sound calls may have ended this component or its session.
    if (!engine::Object::Resolve(self) || !IsInitialized) return;
    const bool pushes = DriveForcesApply(speed, throttle, CalcMaxSpeed(false), CalcMaxSpeed(true));
    if (!pushes) {
        // A wheel keeps the torque it was given: at the top speed the engine lets go of the
        // wheels too, or they would go on pushing past it.
        for (auto& wheel : wheels)
            if (engine::WheelCollider* w = wheel.Get()) w->SetMotorTorque(0.f);
    } else {
        // The direct push on the body needs every wheel on the ground; the wheel torques below are
        // set regardless.
        if (AllWheelsGrounded()) {
            body->AddRelativeForce(glm::vec3(0.f, 0.f, 1.f) * throttle * kDriveForce * dt * vehicle->Acceleration *
                                   gearEffect * DrivingStatFactor(StatsList::CarAcceleration));
        }
        // Shared among the wheels: at full throttle and a step of 0.02 s, 600 in all, or 150 for
        // each of four.
        const float motor = wheels.empty() ? 0.f : dt * throttle * kMotorTorque / float(wheels.size());
        for (auto& wheel : wheels) {
            engine::WheelCollider* w = wheel.Get();
            if (!w) continue;
            // Both torques are written each time because a wheel keeps its last value; braking
            // must clear the motor and driving must clear the brake.
            w->SetMotorTorque(isBraking ? 0.f : motor);
            w->SetBrakeTorque(isBraking ? kBrakingTorque : 0.f);
        }
    }
    // The sign flips in reverse, so the car turns the way its steered wheels point; standstill
    // counts as forward.
    body->AddRelativeTorque(glm::vec3(0.f, 1.f, 0.f) * h * (speed >= 0.f ? 1.f : -1.f) * kYawTorque * dt);
    vehicle->ApplyStabilization(dt * kStabilizationForce);
}

void CarController::ShiftGears(float throttle) {
    game::ShiftGears({currGear, speedToNextGear, gearEffect, shiftGearTimer, shiftGearTimeOut}, throttle, speed,
                     engine::Time::DeltaTime());
}

void CarController::ProceedEnginePitchSound(float throttle) {
    engine::AudioSource* engineSource = EngineAudioSource.Get();
    const game::CarSpecific* specific = carSpecific.Get();
    const game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (!MainRigidbody.Get() || !engineSource || !specific || !vehicle) return;
    const float dt = engine::Time::DeltaTime();
    // Moves the average towards the speed by the fraction dt: from 0 towards 50, a step of 0.02 s
    // adds 1. The clamp keeps a step longer than a second from overshooting.
    averageSpeed += (speed - averageSpeed) * std::clamp(dt, 0.f, 1.f);
    const PitchBand band = EnginePitchBand(specific->PitchOffset, currGear, averageSpeed, speedToNextGear);
    // Below a tenth of throttle no clip is changed or started, but the pitch still moves.
    if (std::abs(throttle) >= 0.1f) {
        const engine::ObjectId self = Id();
        ProceedEngineSound(currGear);
        // The source pointer was fetched before the sounds were played, so it is used again only
        // if both objects are still there.
        if (!engine::Object::Resolve(self) || !EngineAudioSource.Get()) return;
    }
    engineSource->SetPitch(NextEnginePitch(engineSource->Pitch(), reducePitch, band, throttle, isBraking,
                                           vehicle->OnGround, dt));
}

void CarController::ProceedEngineSound(int32_t id) {
    engine::AudioSource* engineSource = EngineAudioSource.Get();
    const VehicleSound* sounds = vehicleSound.Get();
    if (!engineSource || !sounds || sounds->EngineSounds.empty()) return;
    // Gears beyond the list use its last clip: gear 5 with four clips takes index 3.
    const size_t index = size_t(std::clamp(id, 0, int32_t(sounds->EngineSounds.size()) - 1));
    const engine::AudioClipHandle& clip = sounds->EngineSounds[index];
    // A differing clip is the sign of a gear change, so the shift sound plays once per change and
    // not on every step.
    if (engineSource->Clip() != clip) {
        if (sounds->GearShiftSound) {
            if (PointSoundManager* points = PointSoundManager::Instance())
                points->PlaySoundAtPoint(GetTransform().Position(), sounds->GearShiftSound, 1.f);
        }
        engineSource->SetClip(clip);
    }
    if (!engineSource->IsPlaying()) engineSource->Play();
}

void CarController::BrakeEffect() {
    game::CarSpecific* specific = carSpecific.Get();
    // Past this check the list has at least one entry, which front() below requires.
    if (!specific || specific->Taillights.empty()) return;
    // Acts only when the sound and the braking flag disagree. Braking starts the sound only above
    // the first gear's speed, but a sound already playing is not cut when the car slows below it.
    if (engine::AudioSource* brake = BrakeAudioSource.Get(); brake && brake->IsPlaying() != isBraking) {
        if (std::abs(speed) > speedToNextGear && isBraking) brake->Play();
        else brake->Stop();
    }
    // Overrides the choice above: with any wheel in the air the brake sound stops.
    if (!AllWheelsGrounded()) {
        if (engine::AudioSource* brake = BrakeAudioSource.Get()) brake->Stop();
    }
    engine::SceneObject* first = specific->Taillights.front().Get();
    // The first light stands for all of them, so they are switched only when the braking state
    // changes.
    if (first && first->ActiveSelf() != isBraking) {
        for (auto& light : specific->Taillights)
            if (engine::SceneObject* l = light.Get()) l->SetActive(isBraking);
    }
}

void CarController::Particles(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& first = collision.contacts.front();
    const glm::vec3 n = first.normal, v = collision.relativeVelocity;
    // For a unit normal this is the part of the velocity that runs along the surface. A head-on
    // hit leaves almost nothing, and the length check below avoids dividing by it.
    const glm::vec3 along = glm::cross(glm::cross(n, v), n);
    const float alongLength = glm::length(along), vLength = glm::length(v);
    if (alongLength < 1e-6f || vLength < 1e-6f) return;
    const glm::vec3 t = along / alongLength;
    // Scratches need more than 3 m/s along the surface and a path within about 45 degrees of it.
    // With an upward normal, (4, -3, 0) gives 4 and 0.8 and passes; (4, -5, 0) gives 0.62 and does
    // not.
    if (std::abs(glm::dot(t, v)) <= 3.f || glm::dot(t, v / vLength) <= 0.7f) return;
    engine::SceneObject* effect = ScratchParticles.Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!effect || !pool) return;
    if (engine::SceneObject* scratch = pool->GetFromPool(effect, first.point, engine::Quaternion::LookRotation(t + v)))
        pool->ReturnToPoolWithDelay(scratch, 1.f);
}

void CarController::Animate(game::DrivableVehicle* drivableVehicle) {
    game::CarSpecific* specific = carSpecific.Get();
    engine::Animator* animator = specific ? specific->CarAnimator.Get() : nullptr;
    if (!animator || !drivableVehicle || !drivableVehicle->AnimateGetInOut) return;
    // Getting in and getting out share one trigger, and this flag tells them apart; DeInit sets it
    // to false.
    animator->SetBool("EnterInCar", true);
    animator->SetTrigger("LeftOpen");
}

void CarController::StopVehicle(bool inMoment) {
    // Only an immediate stop clears the velocity; otherwise the wheel brakes slow the car.
    if (engine::Body* body = MainRigidbody.Get(); body && inMoment) body->SetVelocity(glm::vec3(0.f));
    // The wheels keep the last torque they were given: a car stopped (and left) with the
    // engine still turning them would drive itself away against the brakes.
    for (auto& wheel : wheels) {
        if (engine::WheelCollider* w = wheel.Get()) {
            w->SetMotorTorque(0.f);
            w->SetBrakeTorque(kStopBrakeTorque);
        }
    }
    if (game::VehicleStatus* status = vehicleStatus.Get()) {
        if (auto* hull = status->Owner().GetComponent<engine::Collider>()) hull->SetMaterial(standartFrictionMaterial);
    }
}

// One wheel on the ground is enough, so a car in the air or lying on its roof with no wheel
// touching refuses the exit.
bool CarController::EnabledToExit() {
    for (const auto& wheel : wheels)
        if (const engine::WheelCollider* w = wheel.Get(); w && w->IsGrounded()) return true;
    return false;
}

void CarController::Drowning() {
    if (!inited) return;
    VehicleController::Drowning();
    if (engine::AudioSource* engineSource = EngineAudioSource.Get()) engineSource->Stop();
    for (auto& wheel : wheels)
        if (engine::WheelCollider* w = wheel.Get()) w->SetBrakeTorque(kStopBrakeTorque);
}

void CarController::DeInit(DeInitCallback callbackAfterDeInit) {
    // Has to come before the wheel list is cleared and the status forgotten, since it brakes those
    // wheels and resets the hull's material.
    StopVehicle(false);
    if (engine::AudioSource* engineSource = EngineAudioSource.Get()) engineSource->Stop();
    // Stops the frame and physics updates at once, even when the rest of the teardown waits for
    // the animation.
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    engineEnabled = true;
    inited = false;
    game::CarSpecific* specific = carSpecific.Get();
    engine::Animator* animator = specific ? specific->CarAnimator.Get() : nullptr;
    const game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (animator && vehicle && vehicle->AnimateGetInOut) {
        animator->SetBool("EnterInCar", false);
        animator->SetTrigger("LeftOpen");
        // The caller hears back only after the animation, so the callback is kept here until
        // DeferredDeInit passes it on.
        deInitAction = std::move(callbackAfterDeInit);
        deferredDeInitPending = true;
        Invoke(DeferredDeInitName, specific->GetOutAnimationTime);
        return;
    }
    ForgetSpecific();
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void CarController::DeferredDeInit() {
    // The flag lets the teardown run once, whether the timer or OnDisable comes first.
    if (!deferredDeInitPending) return;
    deferredDeInitPending = false;
    CancelInvoke(DeferredDeInitName);
    // Moved out and cleared before the base call, so that a DeInit started from the callback can
    // store a new one.
    DeInitCallback callback = std::move(deInitAction);
    deInitAction = nullptr;
    ForgetSpecific();
    VehicleController::DeInit(std::move(callback));
}

void CarController::OnDisable() {
    // Completes a waiting teardown immediately, so the callback does not depend on a timer of a
    // disabled component.
    if (deferredDeInitPending) DeferredDeInit();
}

void CarController::ForgetSpecific() {
    carSpecific.Reset();
    vehicleStatus.Reset();
    vehicleSound.Reset();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CarController, "CarController");
