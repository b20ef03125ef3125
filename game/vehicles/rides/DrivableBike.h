#pragma once
// A bicycle: reports the `Bicycle` kind; its own animator poses the rider, whose rig is held
// under the bike's `metarig` while he rides. While ridden its trigger and any hard impact
// throw him off; it plays no collision sounds and deals and takes no collision damage.

#include "engine/animation/Animator.h"
#include "game/vehicles/rides/BikeTrigger.h"
#include "game/vehicles/rides/RiderPosedVehicle.h"

namespace game {

class DrivableBike : public RiderPosedVehicle {
public:
    engine::Ref<game::BikeTrigger> BikeTrigger;
    // Where the rider's rig is held while he mounts.
    engine::Ref<engine::Transform> sitPos;

    // The first animator among the bike's children, looked up on each request.
    engine::Animator* animator() const { return GetComponentInChildren<engine::Animator>(); }

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    // The base issue step does not run: the health is set up by the first ride.
    void Init() override {}
    void Drive(HitEntity* driver) override;
    void GetOut() override;
    // Only the throw-off of a ridden bicycle.
    void OnCollisionBegin(const engine::Collision& c) override;

    template <class V>
    static void DescribeFields(V& v) {
        RiderPosedVehicle::DescribeFields(v);
        v.Field("BikeTrigger", &DrivableBike::BikeTrigger);
        v.Field("sitPos", &DrivableBike::sitPos);
    }

private:
    bool warnedController = false;
};

}  // namespace game
