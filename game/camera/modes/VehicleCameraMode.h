#pragma once
// The camera of every driven vehicle and ridden animal. It orbits the vehicle, turns with
// the look axes, pulls back with speed and swings behind the direction of travel when the
// vehicle is fast. While it is shown the game hub counts the player as driving, and for a
// boat it switches the hub's boat collider and surface sensor and the boat's water sensor.

#include "game/camera/modes/FollowCameraMode.h"

namespace game {

class VehicleCameraMode : public FollowCameraMode {
public:
    engine::Vec3 offset{0.f};

    Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void FixedStepUpdate() override;
    // "TargetOffset" plus the bus's own camera offset, or plus `offset` for other vehicles.
    engine::Vec3 GetOffsetPos() const override;
    void UpdateDir() override;
    void UpdateTargetVelocity();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        FollowCameraMode::DescribeFields(v);
        v.Field("offset", &VehicleCameraMode::offset);
    }

protected:
    float HomePitch() const override;

private:
    // The target position of the previous physics step, for the speed while a dead zone
    // holds the follow point still.
    engine::Vec3 lastRawTargetPos_{0.f};
};

}  // namespace game
