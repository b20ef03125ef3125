/*
 * Gives a disguised car the fighting values of the robot template it stands for. The start step
 * copies health, defence and kill experience and needs both a vehicle status and a template
 * health; the health step is separate because Transformer calls it again when it hands a car back.
 */
#include "game/vehicles/transformer/CarTransformer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::CarTransformer, "CarTransformer");

namespace game {

namespace {

const HitEntity* RobotHealth(const engine::SceneObject* robot) {
    return robot ? robot->GetComponentInChildren<HumanoidStatusNPC>(true) : nullptr;
}

// When the car has a DrivableVehicle its answer is final, even a null one; the child search serves
// a car without that component.
VehicleStatus* CarStatus(engine::SceneObject& car) {
    DrivableVehicle* vehicle = car.GetComponent<DrivableVehicle>();
    return vehicle ? vehicle->GetVehicleStatus() : car.GetComponentInChildren<VehicleStatus>(true);
}

}  // namespace

void CarTransformer::OnStart() {
    VehicleStatus* status = CarStatus(Owner());
    const HitEntity* robot = RobotHealth(NPCRobotPrefab.Get());
    if (!status || !robot) {
        engine::Log::Warning(Owner().Name() + ": a robot car without " + (status ? "a robot template" : "a health") +
                             " keeps the car's own health");
        return;
    }
    RestoreHealth(*status);
    status->Defence.Set(robot->Defence);
    status->ExperienceForAKill = robot->ExperienceForAKill;
}

void CarTransformer::RestoreHealth(VehicleStatus& status) const {
    const HitEntity* robot = RobotHealth(NPCRobotPrefab.Get());
    if (!robot) return;
    // Sharing ends first, so that the template's values land in the car's own health and not in
    // one it stood in with.
    status.ShareHealthOf(nullptr);
    // The values are the template's; the display stays the car's own.
    const engine::Ref<CharacterStatDisplay> display = status.Health.StatDisplay;
    status.Health = robot->Health;
    status.Health.StatDisplay = display;
}

}  // namespace game
