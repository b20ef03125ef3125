#pragma once
// Marks a boat. A collision with a boat never hurts a human; the vehicle camera shows the
// boat's water sensor while the boat is driven and hides it afterwards.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class Boat : public engine::Component {
public:
    bool isBoat = false;
    engine::Ref<engine::SceneObject> waterSensor;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isBoat", &Boat::isBoat);
        v.Field("waterSensor", &Boat::waterSensor);
    }
};

}  // namespace game
