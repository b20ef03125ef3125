/*
 * Readies the robot's car when it is issued, then on each physics step hurts a player driver whose
 * car has sunk before handing over to the DrivableCar step.
 */
#include "game/vehicles/transformer/DrivableCarForTransformer.h"

#include <stdexcept>

#include <glm/vec3.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::DrivableCarForTransformer, "DrivableCarForTransformer");

namespace game {

void DrivableCarForTransformer::Init() {
    if (!VehicleControllerPrefab.Get())
        throw std::runtime_error(Owner().Name() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) {
        // Found and initialised here: the Drive that seats the robot must not fill the health
        // it shares with it.
        vehStatusInitialized = true;
        status->Initialization(false);
    }
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeBodyColor(BodyRenderers);
    if (game::WaterSensor* sensor = WaterSensor.Get()) sensor->Init();
}

void DrivableCarForTransformer::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    if (DriverStatus* driver = CurrentDriver.Get(); driver && driver->IsPlayer()) {
        const VehicleSpecific* specific = VehicleSpecificPrefab.Get();
        // The roof is the position plus half of MaxHeight: with a MaxHeight of 2 and the car at y
        // -15.5 it lies at -14.5, under -14, so the hit lands. Without a specific the position
        // itself is compared.
        const float top = GetTransform().Position().y + (specific ? specific->MaxHeight * 0.5f : 0.f);
        if (top < waterDepth)
            driver->OnHit(DamageType::Water, nullptr, DamagePerDrow * engine::Time::FixedDeltaTime(), glm::vec3(0.f),
                          glm::vec3(0.f), 0.f);
        // The hit can end in this car's destruction, so the id taken beforehand is resolved again;
        // the base step must not run on a car that is gone.
        if (!engine::Object::Resolve(self) || IsDestroyPending()) return;
    }
    DrivableCar::OnPhysicsStep();
}

}  // namespace game
