#pragma once
// The target points that mission steps place in the world. The on-foot point tells the bus the
// hero reached it and goes back to the pool; the by-vehicle point tells it every time something
// of the hero's enters it while he drives, and stays until its step returns it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

class BaseTask;
class GameEventManager;

class QwestPoint : public engine::Component {
public:
    // The step it reports to, owned by a mission of `manager`; none while pooled.
    BaseTask* Task = nullptr;
    engine::Ref<GameEventManager> manager;

    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}
};

class QwestVehiclePoint : public engine::Component {
public:
    BaseTask* Task = nullptr;
    engine::Ref<GameEventManager> manager;

    // The radius of its sphere trigger, when it has one.
    void SetRadius(float triggerRadius);
    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
