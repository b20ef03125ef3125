#pragma once
// Marks a boat: a pooled vehicle of the car or motorcycle kind that floats in the harbour and
// drives up a slipway onto land. Other parts know a boat by this component: the entry shows
// the boat pictures on its buttons, the vehicle camera frees the boat's body while it is
// driven in water and shows its water sensor, the phone resets the sensor of a boat it calls
// up, and a collision with a boat never hurts a human.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"
#include "game/vehicles/boat/BoatWaterSensor.h"

namespace game {

class Boat : public engine::Component {
public:
    bool isBoat = true;
    engine::SpritePtr getInSprite;
    engine::SpritePtr getOutSprite;
    engine::Ref<BoatWaterSensor> waterSensor;

    // Bound in the scene: the sensor forgets the water and hears its contacts afresh, and the
    // boat's body moves freely.
    void ResetData();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isBoat", &Boat::isBoat);
        v.Field("getInSprite", &Boat::getInSprite);
        v.Field("getOutSprite", &Boat::getOutSprite);
        v.Field("waterSensor", &Boat::waterSensor);
        v.Method("ResetData", &Boat::ResetData);
    }
};

}  // namespace game
