// The vehicle kinds' own answers, and their registration for content files.

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/rides/DrivableTrain.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

// --- motorcycle ---------------------------------------------------------------------------

bool DrivableMotorcycle::IsAbleToEnter() {
    const game::WaterSensor* sensor = WaterSensor.Get();
    return !(DeepInWater && sensor && sensor->InWater());
}

void DrivableMotorcycle::StopVehicle() {
    if (engine::Body* body = MainRigidbody()) body->SetVelocity(glm::vec3(0.f));
}

glm::vec3 DrivableMotorcycle::GetExitPosition(bool toLeft) {
    engine::Transform* point = EnterFromPosition(toLeft ? 0 : 1);
    return point ? point->Position() : GetTransform().Position();
}

bool DrivableMotorcycle::IsDoorBlockedOffset(uint32_t blockedLayerMask, engine::Transform* driver, glm::vec3& offset,
                                             bool horizontalCheckOnly) {
    (void)horizontalCheckOnly;
    offset = glm::vec3(0.f);
    const engine::Transform& t = GetTransform();
    const game::VehicleSpecific* specific = VehicleSpecificPrefab.Get();
    const glm::vec3 origin = t.Position() + t.Up() * (specific ? specific->MaxHeight : 0.f) * 0.5f;
    const glm::vec3 driverPosition = driver ? driver->Position() : t.Position();
    const auto sideOffset = [&](size_t index) {
        engine::Transform* point = EnterFromPosition(index);
        return point ? point->Position() - driverPosition : glm::vec3(0.f);
    };
    const bool leftHit = engine::Physics::Raycast(origin, -t.Right(), nullptr, ExitLeftMinDistance, blockedLayerMask);
    if (leftHit) offset = sideOffset(0);
    const bool rightHit = engine::Physics::Raycast(origin, t.Right(), nullptr, ExitRightMinDistance, blockedLayerMask);
    if (rightHit) offset = sideOffset(1);
    if (leftHit && rightHit) offset = glm::vec3(0.f, 1.f, 0.f) * ExitUpMinDistance;
    return leftHit && rightHit;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DrivableCar, "DrivableCar");
ENGINE_REGISTER_COMPONENT(game::DrivableMotorcycle, "DrivableMotorcycle");
ENGINE_REGISTER_COMPONENT(game::DrivableBike, "DrivableBike");
ENGINE_REGISTER_COMPONENT(game::DrivableAnimal, "DrivableAnimal");
ENGINE_REGISTER_COMPONENT(game::DrivableTrain, "DrivableTrain");
ENGINE_REGISTER_COMPONENT(game::DrivableTank, "DrivableTank");
ENGINE_REGISTER_COMPONENT(game::DrivableMech, "DrivableMech");
