#pragma once
// The flying side of a helicopter while the hero flies it. Bound, it spins the rotor up a
// unit a second; from half speed on the helicopter can fly: gravity lets go, the climb stick
// ("Vertical_Heli") builds up a climb held under the ceiling, the cyclic ("Vertical",
// "Horizontal") tilts it and pushes it along, and the nose turns toward the point 100 m ahead
// of the camera. A short ray tells whether it stands on the ground, where it neither tilts
// nor pushes. Left on the ground it settles with the rotor winding down; left in the air it
// hovers a moment and then tips over and falls. It lets go of the helicopter once the exit
// animation of its model data has had its time.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/helicopter/HelicopterFlight.h"

namespace game {

class DrivableHelicopter;

class HelicopterController : public VehicleController {
public:
    static constexpr const char* XAccelerationAxisName = "Vertical";
    static constexpr const char* ZAccelerationAxisName = "Horizontal";
    static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
    static constexpr float GroundCheckRayDistance = 1.f;
    static constexpr float EvacuationForce = 2.f;
    // Seconds a helicopter left in the air hovers before it tips over.
    static constexpr float EvacuationDelay = 2.7f;
    static constexpr const char* DeferredDeInitName = "DeferredDeInit";

    // --- fields, in declaration order
    uint32_t GroundLayerMask = ~0u;
    float TiltAngleSpeed = 1.f;
    float MaxTiltAngle = 30.f;
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.f;
    int32_t VerticalMovementBrakeForce = 6;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.f;
    float TorqueForce = 200000.f;
    float MaxBladesRotateSpeed = 20.f;
    float AvaibleToFlyBladesRotateSpeed = 10.f;
    float MaximumHelicopterY = 200.f;
    float RigidbodyAngularDrag = 2.f;
    bool isGrounded = true;
    bool avaibleToFly = false;
    engine::Ref<DrivableHelicopter> currentHelicopter;
    float verticalMovementInput = 0.f;
    float xAccelerationInput = 0.f;
    float zAccelerationInput = 0.f;
    engine::Ref<engine::Transform> cameraTransform;
    float verticalForce = 0.f;
    float xTiltAngle = 0.f;
    float zTiltAngle = 0.f;
    float zForce = 0.f;
    float xForce = 0.f;
    DeInitCallback deInitAction;

    // --- the controller's slots
    game::VehicleType GetVehicleType() const override { return game::VehicleType::Copter; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void OnPhysicsStep() override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    void Drowning() override;
    // The camera takes the helicopter 0.2 s after boarding.
    void SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) override;

    // A pending let-go ends now when the controller goes off.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("GroundLayerMask", &HelicopterController::GroundLayerMask);
        v.Field("TiltAngleSpeed", &HelicopterController::TiltAngleSpeed);
        v.Field("MaxTiltAngle", &HelicopterController::MaxTiltAngle);
        v.Field("VerticalMovementVelocity", &HelicopterController::VerticalMovementVelocity);
        v.Field("MaxVerticalVelocity", &HelicopterController::MaxVerticalVelocity);
        v.Field("VerticalMovementBrakeForce", &HelicopterController::VerticalMovementBrakeForce);
        v.Field("SideMovementForce", &HelicopterController::SideMovementForce);
        v.Field("MaximumSideForce", &HelicopterController::MaximumSideForce);
        v.Field("TorqueForce", &HelicopterController::TorqueForce);
        v.Field("MaxBladesRotateSpeed", &HelicopterController::MaxBladesRotateSpeed);
        v.Field("AvaibleToFlyBladesRotateSpeed", &HelicopterController::AvaibleToFlyBladesRotateSpeed);
        v.Field("MaximumHelicopterY", &HelicopterController::MaximumHelicopterY);
        v.Field("RigidbodyAngularDrag", &HelicopterController::RigidbodyAngularDrag);
        v.Field("isGrounded", &HelicopterController::isGrounded);
        v.Method("DeferredDeInit", &HelicopterController::DeferredDeInit);
    }

private:
    void VerticalControl();
    void TiltControl();
    void HeadingControl();
    // The rotor speed capped at the speed it can fly from.
    void CapRotor();
    void DeferredDeInit();
    bool deferredDeInitPending = false;
};

}  // namespace game
