#pragma once
// The driver of an ordinary traffic car: a pooled object the traffic manager hangs under the
// car at its driver point and starts on a lane of the road graph. For now it only remembers
// where it was started (the car stands at its lane's start); driving the lanes builds on this.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/runtime/IInitable.h"

namespace engine {
class Body;
class Transform;
}  // namespace engine

namespace game {

struct RoadPoint;

class TrafficDriver : public engine::Component, public IInitable {
public:
    // Starts on the lane `line` of the edge from `point` to `destination`.
    void Init(engine::Body* car, engine::Transform* driverPosition, RoadPoint* point, RoadPoint* destination,
              int32_t line);
    void Init() override {}
    // Forgets the car and the route.
    void DeInit() override;

    engine::Body* Car() const { return car.Get(); }
    RoadPoint* From() const { return from; }
    RoadPoint* To() const { return to; }
    int32_t Line() const { return line; }

    template <class V>
    static void DescribeFields(V& v) {
        (void)v;
    }

private:
    engine::Ref<engine::Body> car;
    engine::Ref<engine::Transform> driverPosition;
    // Points of the traffic manager's lane network, which outlives every driver.
    RoadPoint* from = nullptr;
    RoadPoint* to = nullptr;
    int32_t line = 0;
};

}  // namespace game
