#pragma once
// What the bicycle, the train and ridden animals share beyond their rider's pose: the bike trigger is switched
// on and bound when the hero takes the ride and off when he leaves, and an impact while he
// rides only throws him off (through the bound `BikeController`): no collision damage either
// way and no collision sound.

#include "game/vehicles/rides/BikeTrigger.h"
#include "game/vehicles/rides/RiderPosedVehicle.h"

namespace game {

class BikeLikeVehicle : public RiderPosedVehicle {
public:
    engine::Ref<game::BikeTrigger> BikeTrigger;

    // The base issue step does not run: the health is set up by the first ride.
    void Init() override {}
    void Drive(HitEntity* driver) override;
    void GetOut() override;
    // Only the throw-off of a ridden vehicle.
    void OnCollisionBegin(const engine::Collision& c) override;

    template <class V>
    static void DescribeFields(V& v) {
        RiderPosedVehicle::DescribeFields(v);
        v.Field("BikeTrigger", &BikeLikeVehicle::BikeTrigger);
    }

protected:
    // Whether a contact under another kind's controller is worth a log line (a ridden animal
    // runs under its own car-kind controller on purpose).
    virtual bool WarnsOfOtherControllers() const { return true; }

private:
    bool warnedController = false;
};

}  // namespace game
