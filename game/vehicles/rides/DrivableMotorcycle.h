#pragma once
// A motorcycle: reports the `Motorbike` kind, can be mounted at any speed (not while deep in
// water with its sensor in water), and gets its rider out on the sides the other way round
// from a car: entry point [0] to the left, [1] to the right.

#include "engine/core/Transform.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

class DrivableMotorcycle : public DrivableVehicle {
public:
    engine::Ref<engine::Transform> DriverStatPoint;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool IsControlsPlayerAnimations() const override { return false; }
    bool IsAbleToEnter() override;
    // The body stops at once.
    void StopVehicle() override;
    glm::vec3 GetExitPosition(bool toLeft) override;
    // Each blocked side puts the rider at that side's entry point; both blocked, over the top.
    bool IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                             bool horizontalCheckOnly) override;

    template <class V>
    static void DescribeFields(V& v) {
        DrivableVehicle::DescribeFields(v);
        v.Field("DriverStatPoint", &DrivableMotorcycle::DriverStatPoint);
        v.Field("HasEnterAnim", &DrivableMotorcycle::HasEnterAnim);
        v.Field("HasExitAnim", &DrivableMotorcycle::HasExitAnim);
    }
};

}  // namespace game
