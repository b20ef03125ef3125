#pragma once
// A car: a vehicle of the `Car` kind on wheel colliders. It stands on the ground while any
// wheel does, and its anti-roll leans against the wheels' compression. Its door opens on the
// model data taken from the pool for the door's animation, and nobody gets in until it is
// half open; it is never entered while deep in water. A car left on its side or roof while
// nearly stopped is set back on its wheels after 3 s.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/car/SteeringWheels.h"

namespace game {

class DrivableCar : public DrivableVehicle {
public:
    // Seconds on its side before the car is set upright, how far it is lifted then, and the
    // forward speed (km/h) from which it is left alone.
    static constexpr float ResetHoldTime = 3.f;
    static constexpr float ResetLift = 3.f;
    static constexpr float ResetBelowSpeed = 5.f;

    engine::Ref<game::SteeringWheels> steeringWheels;
    // A VehicleSpecific shown while a door opens.
    engine::Ref<game::VehicleSpecific> vehicleSpecific;
    // Nobody gets in while a door animation holds this.
    bool whileDoorOpenLock = false;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;
    glm::vec3 driverPos{0.f};  // not used
    // Time the car has lain on its side (cleared once it is back on its wheels).
    float resetTime = 0.f;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    // Anti-roll torque about the forward axis while on the ground.
    void ApplyStabilization(float force) override;
    // On the ground while any wheel is.
    void CheckLocationOnGround() override;
    // The base creation, then the steering set (warned when missing) and the wheels.
    void OnCreate() override;
    // A shown door model goes back to the pool first.
    void DeInit() override;
    // The base rules, with the door lock clear and the car not deep in water.
    bool IsAbleToEnter() override { return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater; }
    void Drive(HitEntity* driver) override;
    // Shows the model data with the door opening (only while parked and no door is open).
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

    // The overturn check.
    void OnFrame() override;
    // The base start-up; a door model left shown when the car went off mid-opening goes back
    // and the door lock clears (going off stopped the routine that would have done both).
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("HasEnterAnim", &DrivableCar::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableCar::HasExitAnim);
        v.Field("driverPos", &DrivableCar::driverPos);
    }

private:
    // The door model back to the pool when one is shown.
    void ReturnDoorModel();
    engine::Routine DoorAnimation(float duration, engine::Ref<game::VehicleSpecific> shown);
};

}  // namespace game
