#pragma once
// The hero's surface sensor: the characters' sensor, plus drowning while the hero sits in a
// vehicle that is under water, and the depth handed to the underwater tint.

#include "engine/core/Object.h"
#include "game/player/sensors/SurfaceSensor.h"

namespace game {

class Player;
class UnderwaterEffect;

class PlayerSurfaceSensor : public SurfaceSensor {
public:
    engine::Ref<game::Player> player;
    // The view tint, found at creation.
    engine::Ref<UnderwaterEffect> underwaterEffect;

    // The base creation hook; the ground height starts unknown; finds the underwater tint.
    void OnCreate() override;
    // A first check; with a hero, his resurrection handler becomes the death manager's only one.
    void Init() override;
    void OnPhysicsStep() override;
    // Nothing to do when the hero comes back.
    void OnResurrect(float resurrectionTime);

    template <class V>
    static void DescribeFields(V& v) {
        SurfaceSensor::DescribeFields(v);
        v.Field("player", &PlayerSurfaceSensor::player);
    }
};

}  // namespace game
