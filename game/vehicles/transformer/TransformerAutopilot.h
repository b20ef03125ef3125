#pragma once
// The chase driver of a robot car in disguise. Its chase is the police car's, but where the
// police let their officer out beside the hero, this one turns the car into its robot: a
// pooled robot NPC takes the car's place, unfolds out of it (the car goes back to the pool)
// and, once standing, goes for the hero. The robot holds a transformer slot of the traffic
// while it lives.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/vehicles/Autopilot.h"

namespace game {

class TransformerAutopilot : public Autopilot {
public:
    // Brake torque on every wheel once the car has stopped for good.
    static constexpr float StandBrakeTorque = 10.f;

    // The robot that replaced the car.
    engine::Ref<engine::SceneObject> transformer;

    // Stops the car for good and turns it into its robot, which the traffic counts as a
    // transformer until it goes back to the pool; then this driver goes back to the pool.
    void DropPassangers() override;
    void DeInit() override;

    template <class V>
    static void DescribeFields(V& v) {
        Autopilot::DescribeFields(v);
    }
};

}  // namespace game
