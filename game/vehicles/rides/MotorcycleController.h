#pragma once
// The driving side of a motorcycle while the hero rides it: a car controller on two wheel
// colliders. Each frame it reads the pedals and the stick ("Vertical", "Horizontal", "Lean"),
// eases the bars towards the stick (slower at speed, faster back to the centre), drives the
// rear wheel with a push along the body while the throttle is open, brakes both wheels when
// the throttle opposes the motion and reverses slowly from a stop; after each frame it leans
// the bike into the turn. The lean stick pitches it (harder in the air). An impact from 15
// up, or any impact with both wheels off the ground, throws the rider off as a ragdoll.
// While ridden the bike's roll about its own forward axis is held (the engine's rotation
// freezes are about the world's axes, which would hold the pitch of a bike heading east).

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/CarController.h"

namespace engine {
class Body;
class SceneObject;
}  // namespace engine

namespace game {

class MotorcycleSpecific;
class SimpleWheelController;

class MotorcycleController : public CarController {
public:
    // --- fields, in declaration order
    engine::Ref<engine::WheelCollider> FrontWheelCollider;
    engine::Ref<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.f;
    float MaxEngineRPM = 6000.f;  // not read
    float MinEngineRPM = 1000.f;  // not read
    float SteerAngle = 40.f;
    // Top speed in km/h with the hero's stat, set when bound.
    float maxSpeed = 180.f;
    float Brake = 2500.f;
    float MotorInput = 0.f;
    float steerInput = 0.f;
    // The rider is being thrown off: no throttle and no steering.
    bool crashed = false;
    bool reversing = false;
    engine::Ref<game::DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.f;
    engine::Ref<engine::SceneObject> helm;
    glm::vec3 helmStartRotation{0.f};
    engine::Ref<game::MotorcycleSpecific> motorcycleSpecific;
    float helmAngleMultiplier = 1.f;
    float leanAngle = 0.f;
    engine::Ref<game::SimpleWheelController> FrontWheelController;
    engine::Ref<game::SimpleWheelController> RearWheelController;

    // Lean torques on the ground and in the air, and the stick's dead zone.
    static constexpr float LeanGroundTorque = 2000.f;
    static constexpr float LeanAirTorque = 5000.f;
    static constexpr float LeanThreshold = 0.5f;
    static constexpr float MotorcycleMass = 500.f;
    static constexpr float MaxAngularSpeed = 2.f;

    // --- the controller's slots
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Motorbike; }
    // Binds the car controller, then the motorcycle's own parts: model data (logged and left
    // out when they are not a motorcycle's), the rider's arms, the bars, the body, the two
    // wheels and the top speed.
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    // Throws the rider off as a ragdoll (when he may get out and the controller is on).
    void DropFrom() override;
    // The contact handler's impact along the contact normal.
    void DropFromSpeed(float speed);
    // The rider's arms bound to the bars' hand solver (nothing with false).
    void SwithDriverModel(bool on);

    // Whether a wheel touches the ground.
    bool AnyWheelGrounded() const;

    // --- engine hooks
    // Input, stamina, the wheels, the gears and the brakes.
    void OnFrame() override;
    // The lean stick's pitch torque, and the roll held.
    void OnPhysicsStep() override;
    // The roll into the turn.
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        CarController::DescribeFields(v);
        v.Field("EngineTorque", &MotorcycleController::EngineTorque);
        v.Field("MaxEngineRPM", &MotorcycleController::MaxEngineRPM);
        v.Field("MinEngineRPM", &MotorcycleController::MinEngineRPM);
        v.Field("SteerAngle", &MotorcycleController::SteerAngle);
        v.Field("maxSpeed", &MotorcycleController::maxSpeed);
        v.Field("Brake", &MotorcycleController::Brake);
    }

private:
    engine::Routine DropRoutine();
    void InputStep(engine::Body& body, game::DrivableVehicle& vehicle, float dt);
    void DriveStep(engine::Body& body, game::DrivableVehicle& vehicle);
    void BrakeStep(engine::Body& body);
    // The roll about the bike's forward axis is held while ridden.
    bool holdRoll = false;
};

}  // namespace game
