#include "game/population/combat/SmartHumanoidCollisionTrigger.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidCollisionTrigger, "SmartHumanoidCollisionTrigger");

namespace game {

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider&) {
    if (SmartHumanoidController* controller = HumanoidController.Get()) controller->UpdateSensorInfo(SensorType);
}

}  // namespace game
