#pragma once
// The short-lived marker a summoned shark starts as. The first thing it touches decides what
// comes: water brings the rideable shark 15 m ahead of the hero, anything else the enemy shark
// where the marker stands. Then the marker goes back to the pool. A marker that touches
// nothing at all (summoned into thin air) goes back after `NothingTouchedTimeOut` without a
// shark, so that it never lingers in the pool's "in use" list.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shell/phone/SpawnVehicleType.h"

namespace engine {
class SceneObject;
}

namespace game {

class SharkWaterCheck : public engine::Component {
public:
    // Seconds a marker waits for its first contact.
    static constexpr float NothingTouchedTimeOut = 3.f;
    static constexpr int WaterLayer = 4;

    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> enemyShark;
    engine::Ref<engine::SceneObject> controllerShark;
    // The spawn has happened.
    bool temp = false;
    bool InWater = false;
    // The phone's cheat kind; not read.
    SpawnVehicleType vehicleType = SpawnVehicleType::Shark;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("enemyShark", &SharkWaterCheck::enemyShark);
        v.Field("controllerShark", &SharkWaterCheck::controllerShark);
        v.Field("temp", &SharkWaterCheck::temp);
        v.Field("InWater", &SharkWaterCheck::InWater);
        v.Field("vehicleType", &SharkWaterCheck::vehicleType);
        v.Method("NothingTouched", &SharkWaterCheck::NothingTouched);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerBegin(engine::Collider& other) override;
    // The time-out: back to the pool without a shark.
    void NothingTouched();

private:
    void ReturnMarker();
};

}  // namespace game
