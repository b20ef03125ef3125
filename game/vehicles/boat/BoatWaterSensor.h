#pragma once
// The trigger on a boat that tells water from land. Its first contact since a reset decides:
// water frees the boat's body at once (and tells the hub the hero drives a boat); anything
// else looks a second later whether the boat stands on the ground, and freezes it there
// (kinematic). Afterwards water contacts only mark it in water and call off a pending look;
// leaving the water looks three seconds later. Switched on again while in water, it frees
// the body.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Body.h"

namespace engine {
class Collider;
}

namespace game {

class BoatWaterSensor : public engine::Component {
public:
    static constexpr int WaterLayer = 4;
    // Seconds from a first contact with land, and from leaving the water, to the look.
    static constexpr float LandCheckDelay = 1.f;
    static constexpr float WaterExitDelay = 3.f;

    engine::Ref<engine::Body> rb;
    // The first contact since the last reset has been handled.
    bool temp = false;
    bool InWater = false;

    void OnEnable() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    // On the ground out of the water (a boat of the car kind only): the body freezes.
    void WaterExit();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("rb", &BoatWaterSensor::rb);
        v.Field("temp", &BoatWaterSensor::temp);
        v.Field("InWater", &BoatWaterSensor::InWater);
        v.Method("WaterExit", &BoatWaterSensor::WaterExit);
    }

private:
    static bool IsWater(const engine::Collider& other);
    void SetFrozen(bool frozen);
};

}  // namespace game
