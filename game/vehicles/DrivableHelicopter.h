#pragma once
// A helicopter: reports the `Copter` kind and tells whether it stands on the ground (its
// flight controller's answer while one is bound; on the ground otherwise). Its navigation
// obstacle comes with extra obstacles of its own.

#include "engine/core/SceneObject.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

namespace game {

// The helicopter's flight controller; for now only its ground detection's answer.
class HelicopterController : public VehicleController {
public:
    bool isGrounded = true;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("isGrounded", &HelicopterController::isGrounded);
    }
};

class DrivableHelicopter : public DrivableVehicle {
public:
    bool HasEnterAnim = true;
    bool HasExitAnim = true;
    // Extra obstacles shown with the vehicle's own.
    engine::Ref<engine::SceneObject> AdditionalObstacles;

    // The bound helicopter controller's isGrounded; true without one.
    bool IsGrounded() const;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool AddObstacle() override;
    void RemoveObstacle() override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("HasEnterAnim", &DrivableHelicopter::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableHelicopter::HasExitAnim);
        v.Field("AdditionalObstacles", &DrivableHelicopter::AdditionalObstacles);
    }
};

}  // namespace game
