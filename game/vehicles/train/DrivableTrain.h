#pragma once
// The train as a vehicle kind: it reports the `Motorbike` kind and rides as the bicycle does
// (its own animator poses the driver, its bike trigger goes with the ride, impacts deal and
// take no damage). The train the hero boards in the city is run by `TrainManager` along its
// track; this kind is for a train taken through the vehicle entry.

#include "game/vehicles/rides/BikeLikeVehicle.h"

namespace game {

class DrivableTrain : public BikeLikeVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }

    template <class V>
    static void DescribeFields(V& v) {
        BikeLikeVehicle::DescribeFields(v);
    }
};

}  // namespace game
