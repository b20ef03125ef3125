/*
 * Runs a tank's two rows of wheel colliders from the player's axes. Init copies the tank's running
 * gear and borrows particles from the pool; DeInit stops the motors, brakes the wheels and hands
 * the particles back. Each physics step applies torque and brakes from the inputs stored by the
 * step before, then reads new ones and eases the engine sound. Each frame places the visible
 * wheels and track bones on the ground and advances the spin angles that the next physics step
 * gives to the sprockets.
 */
#include "game/vehicles/tank/TankController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "game/input/Controls.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/PooledGun.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/DrivingStats.h"
#include "game/vehicles/tank/TankDriving.h"

namespace game {

namespace {

using Wheels = std::vector<engine::Ref<engine::WheelCollider>>;

// A missing or empty wheel reads as standing still, so callers can ask for an index without
// checking the length of the row.
float RpmOf(const Wheels& wheels, size_t index) {
    const engine::WheelCollider* w = index < wheels.size() ? wheels[index].Get() : nullptr;
    return w ? w->Rpm() : 0.f;
}

bool GroundedAt(const Wheels& wheels, size_t index) {
    const engine::WheelCollider* w = index < wheels.size() ? wheels[index].Get() : nullptr;
    return w && w->IsGrounded();
}

// The reference is emptied before the object goes back, so a second call finds nothing and cannot
// return the same object twice.
void ReturnToPool(engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* o = ref.Get();
    ref.Reset();
    if (!o) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(o);
}

}  // namespace

void TankController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    EnableEngine();
    VehicleController::Init(drivableVehicle);
    // The base Init may destroy this controller, so nothing below may touch a member until the id
    // still resolves.
    if (!engine::Object::Resolve(self) || !drivableVehicle) return;
    SoundManager& sounds = SoundManager::instance();
    currentVolume = sounds.GetSoundValue();
    // A second Init without a DeInit between would otherwise leave two handlers on the event.
    if (soundVolumeHandle) sounds.GameSoundChanged.Remove(soundVolumeHandle);
    // The handler changes only the target volume; EngineSound moves the source towards it over the
    // following steps.
    soundVolumeHandle = sounds.GameSoundChanged.Add(this, [this](float value) {
        currentVolume = SoundManager::instance().GetSoundValue() * value;
    });
    if (engine::AudioSource* source = EngineRunningAudioSource.Get()) {
        source->SetClip(EngineRunningAudioClip);
        source->SetLoop(true);
        source->SetVolume(currentVolume);
        source->Play();
    }
    if (const auto* tank = dynamic_cast<const DrivableTank*>(drivableVehicle)) {
        // Assigns just the running gear part of the tank, its wheel lists and tuning values, to
        // this controller. It has to come before the wheel lists are used below. For a vehicle of
        // another type the controller keeps the values it already has.
        static_cast<TankRunningGear&>(*this) = *tank;
    }
    MaxSpeed = drivableVehicle->MaxSpeed * DrivingStatFactor(StatsList::DrivingMaxSpeed);
    if (engine::Transform* exhaust = ExhaustGasPoint.Get()) {
        initedHeavyExhaustGas.Reset(PooledCopyUnder(HeavyExhaustGas.Get(), exhaust));
        initedNormalExhaustGas.Reset(PooledCopyUnder(NormalExhaustGas.Get(), exhaust));
    }
    // The left row goes first, so index 0 is the first left wheel whenever that row has one.
    // Braking and Inputs take their reference rpm from that index.
    allWheelColliders = WheelCollidersLeft;
    allWheelColliders.insert(allWheelColliders.end(), WheelCollidersRight.begin(), WheelCollidersRight.end());
    wheelParticles.clear();
    engine::Body* body = MainRigidbody.Get();
    if (WheelSlipPrefab.Get()) {
        for (const auto& wheel : allWheelColliders) {
            engine::WheelCollider* w = wheel.Get();
            if (!w) continue;
            if (engine::SceneObject* slip = PooledCopyUnder(WheelSlipPrefab.Get(), &w->GetTransform())) {
                // The copy is turned to match the hull, whatever way the wheel collider itself is
                // facing.
                if (body) slip->GetTransform().SetRotation(body->Rotation());
                wheelParticles.emplace_back(slip);
            }
        }
    }
    // DeInit leaves the wheels braked, so they are released before the tank is driven again.
    for (const auto& wheel : allWheelColliders)
        if (engine::WheelCollider* w = wheel.Get()) w->SetBrakeTorque(0.f);
    if (body) body->SetMaxAngularVelocity(MaxAngularVelocity);
    // One angle per wheel, in the order of the wheel rows, because VisualWheels uses the same
    // index for both.
    rotationValueLeft.assign(WheelCollidersLeft.size(), 0.f);
    rotationValueRight.assign(WheelCollidersRight.size(), 0.f);
    reversing = false;
    motorInput = steerInput = 0.f;
    speed = acceleration = lastVelocity = 0.f;
    engineRPM = MinEngineRPM;
    inited = true;
}

// Engine and Braking run before Inputs, so they both work from one consistent set of throttle,
// steering, speed and direction, one step old. On the first step after Init these are all zero.
void TankController::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    VehicleController::OnPhysicsStep();
    if (!engine::Object::Resolve(self) || !inited || !IsInitialized || !engineEnabled) return;
    Sprockets(WheelCollidersLeft, UselessGearTransformsLeft, rotationValueLeft);
    Sprockets(WheelCollidersRight, UselessGearTransformsRight, rotationValueRight);
    Engine();
    Braking();
    Inputs();
    EngineSound();
}

void TankController::Engine() {
    engine::Body* body = MainRigidbody.Get();
    // Above the top speed both tracks lose their drive, but the turning torque below is still
    // applied.
    if (speed > MaxSpeed) {
        for (const auto& wheel : allWheelColliders)
            if (engine::WheelCollider* w = wheel.Get()) w->SetMotorTorque(0.f);
    } else {
        // The opposite signs tell the shared torque formula which side it is working out, so that
        // steering can treat the two tracks differently.
        ApplyingMotorTorque(WheelCollidersLeft, 1.f);
        ApplyingMotorTorque(WheelCollidersRight, -1.f);
    }
    if (!body) return;
    const glm::vec3 up = body->Rotation() * glm::vec3(0.f, 1.f, 0.f);
    // The third wheel of each row stands for its track. A row with fewer than three wheels counts
    // as off the ground.
    const bool tracksDown = GroundedAt(WheelCollidersLeft, 2) || GroundedAt(WheelCollidersRight, 2);
    // Turning torque is added only while the hull yaws slower than 1 radian per second, which
    // limits the turn rate without braking a faster spin.
    if (tracksDown && std::abs(glm::dot(body->AngularVelocity(), up)) < 1.f) {
        const glm::vec3 axis = reversing ? glm::vec3(0.f, -1.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
        // Acceleration mode leaves the mass out, so SteerTorque turns a light and a heavy hull
        // alike. With steering at 1 the torque is +SteerTorque about the hull's up axis going
        // forward and -SteerTorque in reverse.
        body->AddRelativeTorque(axis * steerInput * SteerTorque, engine::ForceMode::Acceleration);
    }
}

void TankController::ApplyingMotorTorque(const Wheels& wheels, float direction) {
    const tank::TrackInputs in{motorInput, steerInput, reversing};
    const float curve = EngineTorqueCurve.Evaluate(speed);
    for (const auto& wheel : wheels) {
        engine::WheelCollider* w = wheel.Get();
        if (!w) continue;
        w->SetMotorTorque(tank::MotorTorque(in, direction, w->IsGrounded(), w->Rpm(), speed, EngineTorque, curve, MaxWheelRpm));
    }
}

void TankController::Braking() {
    const float firstRpm = RpmOf(allWheelColliders, 0);
    const float torque = tank::BrakeTorque(motorInput, steerInput, speed, firstRpm, BrakeTorque, SmoothBrakeSpeed,
                                           SmoothBrakeTorqueReducer, MinSpeedToHardBrake);
    SetAllBrakes(torque);
}

// The direction is settled before the steering is adjusted, since SteerWhileRolling needs it. From
// there on steerInput holds the adjusted value, not the raw axis.
void TankController::Inputs() {
    motorInput = Controls::GetAxis(ThrottleAxeName);
    steerInput = Controls::GetAxis(SteerAxeName);
    const float firstRpm = RpmOf(allWheelColliders, 0);
    reversing = tank::Reversing(motorInput, firstRpm, SpeedToReversing);
    const float leftRpm = RpmOf(WheelCollidersLeft, 0), rightRpm = RpmOf(WheelCollidersRight, 0);
    steerInput = tank::SteerWhileRolling(steerInput, leftRpm, rightRpm, reversing, MoveDownRpm);
    if (engine::Body* body = MainRigidbody.Get()) {
        const glm::vec3 velocity = body->Velocity();
        // A length has no sign and includes sideways and falling motion, so the direction of
        // travel is taken from the wheel rpm instead.
        speed = glm::length(velocity) * ToShowSpeedMultipler;
        const float forward = glm::dot(velocity, body->Rotation() * glm::vec3(0.f, 0.f, 1.f));
        const float dt = engine::Time::FixedDeltaTime();
        // Forward speed is signed here, so braking gives a negative acceleration. A zero time step
        // gives 0 instead of a division by zero.
        acceleration = dt > 0.f ? (forward - lastVelocity) / dt : 0.f;
        lastVelocity = forward;
        // With a positive AccelerationReducer, an acceleration of half its value gives a drag of
        // 0.5, while slowing down or holding speed gives none.
        body->SetDrag(std::clamp(acceleration / AccelerationReducer, 0.f, 1.f));
    }
    engineRPM = tank::EngineRpm(leftRpm, rightRpm, MinEngineRPM, MaxEngineRPM, EngineRpmMultipler);
}

void TankController::EngineSound() {
    engine::AudioSource* source = EngineRunningAudioSource.Get();
    if (!source) return;
    // Each step closes this share of the gap: with a step of 0.02 it is 0.04, so pitch and volume
    // glide to their targets instead of jumping.
    const float fraction = std::clamp(2.f * engine::Time::FixedDeltaTime(), 0.f, 1.f);
    const float pitch = tank::EnginePitchTarget(engineRPM, MinEngineRPM, MaxEngineRPM, motorInput, steerInput);
    source->SetPitch(source->Pitch() + (pitch - source->Pitch()) * fraction);
    const float volume = currentVolume * tank::EngineVolumeShare(motorInput, steerInput);
    source->SetVolume(source->Volume() + (volume - source->Volume()) * fraction);
}

void TankController::Sprockets(const Wheels& wheels, const std::vector<engine::Ref<engine::Transform>>& gears,
                               const std::vector<float>& spins) {
    if (spins.empty()) return;
    // The middle wheel's angle turns the whole row, so the sprockets stay in step even when single
    // wheels slip. In a row of seven it is index 3.
    const float spin = spins[spins.size() / 2];
    const size_t n = std::min(wheels.size(), gears.size());
    for (size_t i = 0; i < n; ++i) {
        engine::WheelCollider* w = wheels[i].Get();
        engine::Transform* gear = gears[i].Get();
        if (!w || !gear) continue;
        gear->SetRotation(w->GetTransform().Rotation() * engine::Quaternion::Euler(spin, w->SteerAngle(), 0.f));
    }
}

// The engine's state is not asked here, so the wheels keep following the ground after
// DisableEngine, as long as the controller stays initialized.
void TankController::OnFrame() {
    if (!inited || !IsInitialized) return;
    VisualWheels(WheelCollidersRight, WheelTransformsRight, TrackBoneTransformsRight, rotationValueRight);
    VisualWheels(WheelCollidersLeft, WheelTransformLeft, TrackBoneTransformsLeft, rotationValueLeft);
}

void TankController::VisualWheels(const Wheels& wheels, const std::vector<engine::Ref<engine::Transform>>& visible,
                                  const std::vector<engine::Ref<engine::Transform>>& bones, std::vector<float>& spins) {
    engine::Body* body = MainRigidbody.Get();
    if (!body || wheels.empty()) return;
    const float scale = body->GetTransform().LossyScale().y;
    const float dt = engine::Time::DeltaTime();
    // Read before the loop changes the angles, so every wheel in the row shows the same spin this
    // frame; the new angles show from the next frame.
    const float middleSpin = spins.empty() ? 0.f : spins[spins.size() / 2];
    for (size_t i = 0; i < wheels.size(); ++i) {
        engine::WheelCollider* w = wheels[i].Get();
        if (!w) continue;
        const engine::Transform& wt = w->GetTransform();
        const glm::vec3 up = wt.Up();
        const glm::vec3 centre = wt.TransformPoint(w->Center());
        const float radius = w->Radius(), travel = w->SuspensionDistance();
        engine::Transform* wheel = i < visible.size() ? visible[i].Get() : nullptr;
        engine::Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // The wheel's own suspension ray of the last step: down its up axis from its centre over
        // the travel and the radius.
        engine::WheelHit hit;
        if (w->GetGroundHit(hit)) {
            // The wheel's centre sits one radius above the contact, while the bone sits only
            // TrackOffset above it, where the track meets the ground.
            if (wheel) wheel->SetPosition(hit.point + up * radius * scale);
            if (bone) bone->SetPosition(hit.point + up * TrackOffset * scale);
        } else {
            if (wheel) wheel->SetPosition(centre - up * travel * scale);
            // In the air the wheel hangs at full travel. With travel 0.3, radius 0.5, TrackOffset
            // 0.1 and scale 1, the wheel is 0.3 below the centre and the bone 0.7, which is again
            // 0.1 above the wheel's lowest point.
            if (bone) bone->SetPosition(centre - up * (travel + radius - TrackOffset) * scale);
        }
        if (wheel) wheel->SetRotation(wt.Rotation() * engine::Quaternion::Euler(middleSpin, 0.f, 0.f));
        // The remainder keeps the angle between -360 and 360, so it does not lose precision on a
        // long drive. Rolling backward makes it negative.
        if (i < spins.size()) spins[i] = std::fmod(spins[i] + w->Rpm() * RpmMultipler * dt, 360.f);
    }
}

void TankController::SetAllBrakes(float torque) {
    for (const auto& wheel : allWheelColliders)
        if (engine::WheelCollider* w = wheel.Get()) w->SetBrakeTorque(torque);
}

// DisableEngine and DeInit both come here, possibly one after the other; the list and references
// are left empty, so the later call does nothing.
void TankController::ReturnParticles() {
    for (auto& particle : wheelParticles) ReturnToPool(particle);
    wheelParticles.clear();
    ReturnToPool(initedNormalExhaustGas);
    ReturnToPool(initedHeavyExhaustGas);
}

void TankController::DisableEngine() {
    VehicleController::DisableEngine();
    ReturnParticles();
    if (engine::AudioSource* source = EngineRunningAudioSource.Get()) source->Stop();
}

void TankController::Drowning() {
    DisableEngine();
    SetAllBrakes(BrakeTorque);
}

void TankController::DeInit(DeInitCallback callbackAfterDeInit) {
    // The motors keep the last torque they were given: a tank left with them turning would
    // crawl away against its brakes.
    for (const auto& wheel : allWheelColliders)
        if (engine::WheelCollider* w = wheel.Get()) w->SetMotorTorque(0.f);
    // Both this and the motor loop above walk allWheelColliders, so the list must not be cleared
    // until they are done.
    SetAllBrakes(BrakeTorque * DeInitBrakeMultipler);
    if (engine::AudioSource* source = EngineRunningAudioSource.Get()) source->Stop();
    ReturnParticles();
    if (soundVolumeHandle) {
        SoundManager::instance().GameSoundChanged.Remove(soundVolumeHandle);
        // An empty handle keeps the next Init from removing a subscription that is already gone.
        soundVolumeHandle = {};
    }
    inited = false;
    // The base version is called by name because the sound and particles have already been dealt
    // with above.
    VehicleController::DisableEngine();
    allWheelColliders.clear();
    // The base teardown comes last, as it takes over the callback and this controller's own state
    // has to be cleared by then.
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::TankController, "TankController");
