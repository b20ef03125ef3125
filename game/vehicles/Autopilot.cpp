#include "game/vehicles/Autopilot.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Body.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::Autopilot, "Autopilot");
ENGINE_REGISTER_COMPONENT(game::TransformerAutopilot, "TransformerAutopilot");
ENGINE_REGISTER_COMPONENT(game::CarTransformer, "CarTransformer");

namespace game {

void Autopilot::DropPassangers() { DriverExit = true; }

void Autopilot::DropedCopKillEvent() { DriverWasKilled = true; }

void Autopilot::InitChase(engine::Body* target) {
    DriverExit = DriverWasKilled = false;
    chaseTarget.Reset(target);
}

void Autopilot::InitRace(std::vector<engine::Ref<engine::Transform>> points, DrivableVehicle* racerCar, int32_t laps) {
    DriverExit = DriverWasKilled = false;
    wayPoints = std::move(points);
    racer.Reset(racerCar);
    rounds = laps;
}

void Autopilot::DeInit() {
    chaseTarget.Reset();
    wayPoints.clear();
    racer.Reset();
    rounds = 0;
    DriverExit = DriverWasKilled = false;
}

void TransformerAutopilot::DeInit() {
    Autopilot::DeInit();
    transformer.Reset();
}

}  // namespace game
