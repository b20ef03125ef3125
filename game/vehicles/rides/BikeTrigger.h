#pragma once
// The trigger box on a motorcycle or a bicycle that throws the rider off when it runs into
// something: switched on and bound to the ridden vehicle's controller when the hero takes the
// bars, off when he leaves. The hero himself, other triggers, the traffic's collision sensors,
// the ambient sound zones and the bike's own colliders never count.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace game {

class VehicleController;

class BikeTrigger : public engine::Component {
public:
    int32_t ambianceLayerName = -1;
    engine::Ref<VehicleController> controller;
    static inline int32_t collisionSensorLayerNumber = -1;

    // Binds the controller of the vehicle on the trigger's parent.
    void Init();

    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
