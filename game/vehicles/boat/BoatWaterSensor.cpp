/*
 * Frees or freezes the boat's body from trigger contacts and a delayed check. The callbacks share
 * the InWater and temp flags, and WaterExit is always reached through a named Invoke here, which
 * is what lets a new water contact cancel it.
 */
#include "game/vehicles/boat/BoatWaterSensor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/car/DrivableCar.h"

ENGINE_REGISTER_COMPONENT(game::BoatWaterSensor, "BoatWaterSensor");

namespace game {

bool BoatWaterSensor::IsWater(const engine::Collider& other) { return other.Owner().Layer() == WaterLayer; }

void BoatWaterSensor::SetFrozen(bool frozen) {
    if (engine::Body* body = rb.Get()) body->SetIsKinematic(frozen);
}

void BoatWaterSensor::OnEnable() {
    if (InWater) SetFrozen(false);
}

void BoatWaterSensor::OnTriggerBegin(engine::Collider& other) {
    const bool water = IsWater(other);
    if (water) {
        // Without this, a check left from an earlier exit could freeze a boat that is back in the
        // water.
        CancelInvoke("WaterExit");
        InWater = true;
    }
    if (temp) return;
    temp = true;
    if (water) {
        engine::Log::Info("in water");
        if (GameManager* hub = GameManager::Instance()) hub->playerIsDrivingBoat = true;
        SetFrozen(false);
    } else {
        Invoke("WaterExit", LandCheckDelay);
        engine::Log::Info("Out of water");
    }
}

void BoatWaterSensor::OnTriggerEnd(engine::Collider& other) {
    if (!IsWater(other)) return;
    InWater = false;
    Invoke("WaterExit", WaterExitDelay);
}

void BoatWaterSensor::WaterExit() {
    DrivableCar* car = GetComponentInParent<DrivableCar>();
    engine::Log::Info(std::string("WaterExit: ") + (car ? car->Owner().Name() : "no car"));
    // A boat that is not yet on the ground stays free, and this call schedules no further check.
    if (!car || !car->OnGround) return;
    engine::Log::Info("water exit");
    if (GameManager* hub = GameManager::Instance()) hub->playerIsDrivingBoat = false;
    SetFrozen(true);
}

}  // namespace game
