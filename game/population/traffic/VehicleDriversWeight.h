#pragma once
// Who sits at the wheel of which car: per car template a mix of seated-driver templates, and
// the driver of every car the table does not name.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/population/traffic/PrefabDistribution.h"

namespace game {

class DrivableVehicle;
class DummyDriver;

class VehicleDriversWeight : public engine::Component {
public:
    struct VehicleDistribution {
        engine::Ref<DrivableVehicle> Vehicle;
        // Templates that carry a DummyDriver.
        PrefabDistribution Distribution;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Vehicle", &VehicleDistribution::Vehicle);
            v.Field("Distribution", &VehicleDistribution::Distribution);
        }
    };

    engine::Ref<DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    // A driver drawn from the first entry for the car template; DefaultDriver when the table has
    // none for it or the drawn template is no driver (logged with the debug switch on). Null
    // only when there is no default either.
    DummyDriver* GetVehicleDriver(const DrivableVehicle* vehicle) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DefaultDriver", &VehicleDriversWeight::DefaultDriver);
        v.Field("VehicleDistributions", &VehicleDriversWeight::VehicleDistributions);
    }
};

}  // namespace game
