#pragma once
// A car: a vehicle of the `Car` kind whose get-in and get-out animations are editor flags,
// locked while a door opens and never entered while deep in water.

#include <glm/vec3.hpp>

#include "game/vehicles/DrivableVehicle.h"

namespace game {

class DrivableCar : public DrivableVehicle {
public:
    // A VehicleSpecific shown while a door opens.
    engine::Ref<game::VehicleSpecific> vehicleSpecific;
    // Nobody gets in while a door animation holds this.
    bool whileDoorOpenLock = false;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;
    glm::vec3 driverPos{0.f};  // not used
    float resetTime = 0.f;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    // The base rules, with the door lock clear and the car not deep in water.
    bool IsAbleToEnter() override { return DrivableVehicle::IsAbleToEnter() && !whileDoorOpenLock && !DeepInWater; }

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("vehicleSpecific", &DrivableCar::vehicleSpecific);
        v.Field("whileDoorOpenLock", &DrivableCar::whileDoorOpenLock);
        v.Field("HasEnterAnim", &DrivableCar::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableCar::HasExitAnim);
        v.Field("driverPos", &DrivableCar::driverPos);
        v.Field("resetTime", &DrivableCar::resetTime);
    }
};

}  // namespace game
