#include "game/population/combat/SmartHumanoidCollisionTrigger.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidCollisionTrigger, "SmartHumanoidCollisionTrigger");

namespace game {

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& other) {
    SmartHumanoidController* controller = HumanoidController.Get();
    if (!controller) return;
    // Only solid things block the way: not other triggers (the NPC's own sight among them), nor
    // the NPC's own body.
    if (other.IsTrigger()) return;
    if (const engine::Transform* root = controller->rootTransform.Get(); root && other.GetTransform().IsChildOf(*root)) return;
    controller->UpdateSensorInfo(SensorType);
}

}  // namespace game
