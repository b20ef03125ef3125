#pragma once
// The trigger box around a vehicle's body. Sensors of other objects find the vehicle through
// it, and the vehicle sizes its navigation obstacle by its box.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class DrivableVehicle;

class VehicleSource : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> sourceCollider;
    // Set by the vehicle's creation step.
    engine::Ref<DrivableVehicle> owner;

    // The box collider on this object, cached.
    engine::BoxCollider* SourceCollider();
    // The owner, else the vehicle found among the parents, cached.
    DrivableVehicle* RootVehicle();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("sourceCollider", &VehicleSource::sourceCollider);
    }
};

}  // namespace game
