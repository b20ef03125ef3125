#pragma once
// The start trigger of an available mission, standing at its start point: the hero walking
// into it starts the mission (unless a timed one runs) and the trigger goes back to the pool.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class GameEventManager;
class Qwest;

class QwestStart : public engine::Component {
public:
    // The mission it starts, owned by `manager`; none while pooled.
    Qwest* qwest = nullptr;
    engine::Ref<GameEventManager> manager;

    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}
};

// Whether the collider is the hero's character sensor.
bool IsPlayerSensor(const engine::Collider& other);

}  // namespace game
