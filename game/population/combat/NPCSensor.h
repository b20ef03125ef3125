#pragma once
// The sight of a combat NPC: a trigger volume on its combat controller. Whoever damageable
// comes into it becomes a target; a vehicle brings its driver (a secondary target while the
// driver can be hurt through the body, else the vehicle itself), and with VehiclesAsTargets any
// vehicle is a secondary target too. Who leaves it is forgotten, except the hero.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmartHumanoidController;

class NPCSensor : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<SmartHumanoidController> SmartNpcController;

    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &NPCSensor::DebugLog);
        v.Field("SmartNpcController", &NPCSensor::SmartNpcController);
    }
};

}  // namespace game
