#pragma once
// The driving side of a bicycle while the hero rides it: pooled, bound under the bicycle when
// he mounts and given back when he leaves. Each frame it reads the pedals and the stick
// ("Vertical", "Horizontal", "Lean"), hops on the jump button, spends stamina on pedalling (at
// 10 or less the pedals give nothing forward; released, stamina comes back), drives and brakes
// the two wheels and reverses slowly; after each frame it holds the bicycle upright while a
// wheel is on the ground. An impact from 14.8 up, any impact in the air or its trigger throws
// the rider off as a ragdoll. Until the rider sits (its animator's "Sit") the pedals and the
// stick do nothing.

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/VehicleController.h"

namespace game {

class BikeAnimatorController;

class BikeController : public VehicleController {
public:
    // --- fields, in declaration order
    engine::Ref<engine::WheelCollider> FrontWheelCollider;
    engine::Ref<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.f;
    float MaxEngineRPM = 6000.f;  // not read
    float MinEngineRPM = 1000.f;  // not read
    float SteerAngle = 40.f;
    // Forward speed in km/h, each frame.
    float Speed = 0.f;
    float maxSpeed = 180.f;
    float Brake = 2500.f;
    float MotorInput = 0.f;
    bool brakingNow = false;
    float steerInput = 0.f;
    // Not seated yet, or being thrown off: no pedalling and no steering.
    bool crashed = false;
    bool reversing = false;
    engine::Ref<game::DrivableVehicle> mainDrivableVehicle;
    engine::Ref<engine::AudioSource> cycleSound;
    float leanInput = 0.f;

    static constexpr float LeanTorque = 5000.f;
    static constexpr float LeanThreshold = 0.3f;
    static constexpr float HopForce = 160000.f;
    static constexpr float HopStamina = 3.f;
    // Below this stamina forward pedalling gives nothing.
    static constexpr float TiredStamina = 10.f;
    static constexpr float BikeMass = 500.f;
    static constexpr float MaxAngularSpeed = 2.f;
    static constexpr const char* DroppedMessage = "Dropped";

    // --- the controller's slots
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Bicycle; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    // Throws the rider off as a ragdoll 0.05 s later.
    void DropFrom() override;
    void DropFromSpeed(float relativeSpeed);
    // Bicycles have no gears.
    void ShiftGears() {}
    // A hop: with the rear wheel on the ground, 3 stamina and a push up.
    void Jump();

    bool AnyWheelGrounded() const;
    BikeAnimatorController* Animator() const;

    // --- engine hooks
    void OnFrame() override;
    // The base step (stamina and health, drowning), and the roll held.
    void OnPhysicsStep() override;
    // Upright while a wheel is on the ground.
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("EngineTorque", &BikeController::EngineTorque);
        v.Field("MaxEngineRPM", &BikeController::MaxEngineRPM);
        v.Field("MinEngineRPM", &BikeController::MinEngineRPM);
        v.Field("SteerAngle", &BikeController::SteerAngle);
        v.Field("maxSpeed", &BikeController::maxSpeed);
        v.Field("Brake", &BikeController::Brake);
        v.Field("cycleSound", &BikeController::cycleSound);
    }

private:
    engine::Routine DropRoutine();
    void Pedal(engine::Body& body);
    bool holdRoll = false;
    bool dropping = false;
};

}  // namespace game
