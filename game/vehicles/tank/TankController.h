#pragma once
// The driving side of a tank while the hero drives it: each physics step it drives the two
// rows of track wheels against each other by "Vertical" and "Horizontal" (a tank turns on the
// spot), helps the turn with a yaw push while its tracks touch the ground, holds the tank
// with its brakes when let go of, engages the reverse gear when pulled back from a crawl,
// and runs the engine's sound and exhaust. Every frame it sets the visible wheels and the
// track's bones on the ground under the wheel colliders and spins them with the tracks.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/tank/TankRunningGear.h"

namespace game {

class DrivableTank;

class TankController : public VehicleController, public TankRunningGear {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float MaxAngularVelocity = 5.f;
    static constexpr float RpmMultipler = 6.f;
    static constexpr float MaxWheelRpm = 1000.f;
    static constexpr float SmoothBrakeTorqueReducer = 5.f;
    static constexpr float SmoothBrakeSpeed = 25.f;
    static constexpr float MinSpeedToHardBrake = 50.f;
    // The first wheel's rpm under which pulling back engages the reverse gear.
    static constexpr float SpeedToReversing = 50.f;
    static constexpr float AccelerationReducer = 10.f;
    static constexpr float ToShowSpeedMultipler = 3.f;
    static constexpr float EngineRpmMultipler = 5.f;
    static constexpr float DeInitBrakeMultipler = 10.f;
    static constexpr float MoveDownRpm = -10.f;

    // --- fields, in declaration order; the running gear is the tank's, copied at Init
    // Height of a track bone above the ground contact.
    float TrackOffset = 0.1f;
    // The motor's share of the torque by `speed`.
    engine::Curve EngineTorqueCurve = engine::Curve::Linear(0.f, 1.f, 80.f, 0.6f);
    float EngineTorque = 250.f;
    float BrakeTorque = 250.f;
    float MinEngineRPM = 1000.f;
    float MaxEngineRPM = 5000.f;
    // Top speed in `speed` units; at Init the tank's MaxSpeed times the hero's driving stat.
    float MaxSpeed = 80.f;
    float SteerTorque = 3.f;
    engine::Ref<engine::AudioSource> EngineRunningAudioSource;
    engine::AudioClipHandle EngineRunningAudioClip;
    engine::Ref<engine::SceneObject> WheelSlipPrefab;
    engine::Ref<engine::SceneObject> NormalExhaustGas;
    engine::Ref<engine::SceneObject> HeavyExhaustGas;
    bool reversing = false;
    // Left wheels, then right ones.
    std::vector<engine::Ref<engine::WheelCollider>> allWheelColliders;
    // Spin angles (degrees) of each wheel.
    std::vector<float> rotationValueLeft;
    std::vector<float> rotationValueRight;
    // Body speed (m/s) times 3.
    float speed = 0.f;
    float acceleration = 0.f;
    float lastVelocity = 0.f;
    float engineRPM = 0.f;
    float motorInput = 0.f;
    float steerInput = 0.f;
    float currentVolume = 0.f;
    std::vector<engine::Ref<engine::SceneObject>> wheelParticles;
    engine::Ref<engine::SceneObject> initedNormalExhaustGas;
    engine::Ref<engine::SceneObject> initedHeavyExhaustGas;

    // --- the controller's slots
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Tank; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void OnPhysicsStep() override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void DisableEngine() override;
    void Drowning() override;

    // The visible wheels and the track bones.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("TrackOffset", &TankController::TrackOffset);
        v.Field("EngineTorque", &TankController::EngineTorque);
        v.Field("BrakeTorque", &TankController::BrakeTorque);
        v.Field("MinEngineRPM", &TankController::MinEngineRPM);
        v.Field("MaxEngineRPM", &TankController::MaxEngineRPM);
        v.Field("MaxSpeed", &TankController::MaxSpeed);
        v.Field("SteerTorque", &TankController::SteerTorque);
        v.Field("EngineRunningAudioSource", &TankController::EngineRunningAudioSource);
        v.Field("EngineRunningAudioClip", &TankController::EngineRunningAudioClip);
        v.Field("WheelSlipPrefab", &TankController::WheelSlipPrefab);
        v.Field("NormalExhaustGas", &TankController::NormalExhaustGas);
        v.Field("HeavyExhaustGas", &TankController::HeavyExhaustGas);
    }

private:
    void Engine();
    void ApplyingMotorTorque(const std::vector<engine::Ref<engine::WheelCollider>>& wheels, float direction);
    void Braking();
    void Inputs();
    void EngineSound();
    void Sprockets(const std::vector<engine::Ref<engine::WheelCollider>>& wheels,
                   const std::vector<engine::Ref<engine::Transform>>& gears, const std::vector<float>& spins);
    void VisualWheels(const std::vector<engine::Ref<engine::WheelCollider>>& wheels,
                      const std::vector<engine::Ref<engine::Transform>>& visible,
                      const std::vector<engine::Ref<engine::Transform>>& bones, std::vector<float>& spins);
    // The particle objects back to the pool.
    void ReturnParticles();
    void SetAllBrakes(float torque);
    engine::EventHandle soundVolumeHandle;
    bool inited = false;
};

}  // namespace game
