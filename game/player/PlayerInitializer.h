#pragma once
// Puts the hero to work: initialises his locomotion controller, weapon controller, Player
// component and surface sensor, in that order. The player manager runs it at start-up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AnimationController;
class Player;
class SurfaceSensor;
class WeaponController;

class PlayerInitializer : public engine::Component {
public:
    // Set in the editor, else found on the hero (the sensor among his children).
    engine::Ref<AnimationController> PlayerAm;
    engine::Ref<WeaponController> PlayerWc;
    engine::Ref<Player> PlayerStatus;
    engine::Ref<SurfaceSensor> WaterSensor;

    void Initialaize();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PlayerAm", &PlayerInitializer::PlayerAm);
        v.Field("PlayerWc", &PlayerInitializer::PlayerWc);
        v.Field("PlayerStatus", &PlayerInitializer::PlayerStatus);
        v.Field("WaterSensor", &PlayerInitializer::WaterSensor);
    }
};

}  // namespace game
