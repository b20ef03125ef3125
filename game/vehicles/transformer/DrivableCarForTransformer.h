#pragma once
// The car the hero's robot folds into. Anyone may take it at any speed, nobody gets in or out
// with an animation (the robot is seated by its own fold), and its health is the robot's:
// issuing it from the pool never fills that health. A hero driving it down below the sea
// (its roof under -14) drowns slowly, 10 health a second.

#include "game/vehicles/car/DrivableCar.h"

namespace game {

class DrivableCarForTransformer : public DrivableCar {
public:
    // Water damage per second to the hero at the wheel while the car's roof is below the
    // depth.
    static constexpr float DamagePerDrow = 10.f;
    static constexpr float waterDepth = -14.f;

    bool IsAbleToEnter() override { return true; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    // As a vehicle's issue, but the health is not filled, and only a water sensor that is
    // set is initialised. Throws "<name> DrivableVehicle is missing VehicleControllerPrefab"
    // without a controller template.
    void Init() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableCar::DescribeFields(v);
    }
};

}  // namespace game
