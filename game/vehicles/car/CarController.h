#pragma once
// The driving side of a car (and, through the motorcycle and the ridden animal, of every
// vehicle that drives like one). Each physics step it reads the "Vertical" and "Horizontal"
// axes of the car panel: a push along the body while every wheel is on the ground and the
// top speed is not reached, motor torque on the wheels (or the brakes when the throttle
// opposes the motion), a yaw torque with the steering and the car's anti-roll. It runs seven
// gears with the engine pitch and clip of each, lights the taillights and squeals while
// braking, and throws scratches along a scraping contact. Leaving a car with a door animation
// lets go only once the door has shut ("DeferredDeInit").

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/vehicles/VehicleController.h"

namespace engine {
class WheelCollider;
}

namespace game {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

class CarController : public VehicleController {
public:
    static constexpr const char* DeferredDeInitName = "DeferredDeInit";
    // Full steering turns the steered wheels this many degrees.
    static constexpr float MaxSteerAngle = 30.f;

    // Layer numbers, resolved by the first car controller's creation step.
    static inline int32_t chatacterLayerNumber = -1;
    static inline int32_t smallDynamicLayerNumber = -1;
    static inline int32_t terrainLayerNumber = -1;
    static inline int32_t staticObjectLayerNumber = -1;
    static inline int32_t complexStaticObjectLayerNumber = -1;
    static inline int32_t bigDynamicLayerNumber = -1;
    static inline int32_t defaultLayerNumber = -1;

    // --- fields, in declaration order
    // Pooled effect for scraping contacts.
    engine::Ref<engine::SceneObject> ScratchParticles;
    // Signed forward speed of the last physics step, km/h.
    float speed = 0.f;
    engine::PhysicsMaterial minFrictionMaterial;
    engine::PhysicsMaterial standartFrictionMaterial;
    engine::Ref<game::CarSpecific> carSpecific;
    engine::Ref<game::VehicleStatus> vehicleStatus;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::WheelCollider>> steerWheels;
    DeInitCallback deInitAction;
    engine::Ref<VehicleSound> vehicleSound;
    int32_t currGear = 0;
    float speedToNextGear = 0.f;
    float gearEffect = 1.f;
    float shiftGearTimer = 0.f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;

    // --- the controller's slots
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Car; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    // Opens the left door of a car with a door animator as the hero climbs in.
    void Animate(game::DrivableVehicle* drivableVehicle) override;
    void OnPhysicsStep() override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    void Particles(const engine::Collision& collision) override;
    // At least one wheel on the ground.
    bool EnabledToExit() override;
    void Drowning() override;
    // --- the car's own slots
    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // The top speed in km/h, forward or in reverse, with the hero's stat.
    float CalcMaxSpeed(bool isReverse) const;
    // The engine clip of the gear; a change of clip plays the gear shift.
    void ProceedEngineSound(int32_t id);
    // Every wheel on the ground (false without wheels).
    bool AllWheelsGrounded() const;

    // --- engine hooks
    void OnCreate() override;
    // The steered wheels follow the steering.
    void OnFrame() override;
    // A pending door-shut de-initialisation ends now when the controller goes off.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("ScratchParticles", &CarController::ScratchParticles);
        v.Field("minFrictionMaterial", &CarController::minFrictionMaterial);
        v.Field("standartFrictionMaterial", &CarController::standartFrictionMaterial);
        v.Field("shiftGearTimeOut", &CarController::shiftGearTimeOut);
        v.Method("DeferredDeInit", &CarController::DeferredDeInit);
    }

private:
    // The base de-initialisation with the kept callback, once the door has shut.
    void DeferredDeInit();
    void ForgetSpecific();
    bool deferredDeInitPending = false;
};

}  // namespace game
