/*
 * Stateless helpers that turn grid offsets, lock or release a vehicle, and aim the checkpoint
 * arrow.
 */
#include "game/missions/races/RaceUtils.h"

#include "game/shell/marks/UIMarkManager.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/rides/MotorcycleController.h"

namespace game {

std::vector<glm::vec3> RaceUtils::CalculateGridAdvanced(const std::vector<glm::vec3>& positions, const glm::quat& rotation) {
    std::vector<glm::vec3> turned;
    turned.reserve(positions.size());
    // A quarter turn about +Y takes the offset (0, 0, 5) to (5, 0, 0).
    for (const glm::vec3& p : positions) turned.push_back(rotation * p);
    return turned;
}

void RaceUtils::BlockVehicleControl(VehicleController* vehicleController, bool block) {
    if (!vehicleController) return;
    vehicleController->IsInitialized = !block;
    // Unblocking also clears crashed, whatever had set it.
    if (auto* motorcycle = dynamic_cast<MotorcycleController*>(vehicleController)) motorcycle->crashed = block;
}

void RaceUtils::RefreshCheckPointArrow(engine::Transform* target, bool activate) {
    UIMarkManager* marks = UIMarkManager::Instance();
    if (!marks) return;
    // The target is set before activation, so the arrow is not shown on the previous checkpoint.
    marks->SetTargetStaticMark(target);
    marks->ActivateStaticMark(activate);
}

}  // namespace game
