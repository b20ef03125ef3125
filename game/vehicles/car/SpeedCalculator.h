#pragma once
// A car's speed in miles per hour, read from its body every physics step (and shown in a
// read-out when it has one). The tyres read it to know whether a blow bursts them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Body;
}  // namespace engine

namespace game {

class SpeedCalculator : public engine::Component {
public:
    static constexpr float MilesPerHourPerMetrePerSecond = 2.2369363f;

    // --- editor-set
    engine::Ref<engine::Text> SpeedText;
    // The last speed read, in miles per hour.
    float Speed = 0.f;

    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SpeedText", &SpeedCalculator::SpeedText);
    }

private:
    engine::Ref<engine::Body> body;
};

}  // namespace game
