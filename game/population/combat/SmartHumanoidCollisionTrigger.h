#pragma once
// One of a combat NPC's three small obstacle triggers (front, right, left): while something
// solid other than the NPC itself stays inside it, it tells the combat controller that side is
// blocked; the controller clears the flags after every frame and steps round what is in front.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/population/SmartHumanoidController.h"

namespace game {

class SmartHumanoidCollisionTrigger : public engine::Component {
public:
    SmartHumanoidController::HumanoidSensorType SensorType = SmartHumanoidController::HumanoidSensorType::Front;
    engine::Ref<SmartHumanoidController> HumanoidController;

    void OnTriggerStay(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SensorType", &SmartHumanoidCollisionTrigger::SensorType);
        v.Field("HumanoidController", &SmartHumanoidCollisionTrigger::HumanoidController);
    }
};

}  // namespace game
