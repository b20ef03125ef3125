/*
 * Counts overlapping water triggers as they begin and end, and turns the count into the in-water
 * flag when CheckSurface runs. The flag therefore changes at the next check, not in the trigger
 * callbacks themselves. Derived sensors override CheckSurface to add their own tests.
 */
#include "game/player/sensors/WaterSensor.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::WaterSensor, "WaterSensor");

namespace game {

void WaterSensor::OnCreate() {
    // The number is shared by all sensors, so the lookup is skipped once it is known.
    if (WaterLayerNumber == -1) WaterLayerNumber = engine::Layers::NameToLayer("Water");
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider) sensorCollider.Reset(GetComponent<engine::Collider>());
}

void WaterSensor::OnStart() { gameIsStarted = true; }

void WaterSensor::Init() { CheckSurface(); }

void WaterSensor::Reset() {
    lastEnteredTrigger.Reset();
    waterHeight = defaultSurfaceHeight;
    // End callbacks that arrive after this for triggers entered earlier cannot push the count
    // below zero, because OnTriggerEnd checks it.
    waterTriggersCount = 0;
    currSurfaceStatePack.SetTypePack(false, false, false);
}

void WaterSensor::OnPhysicsStep() { CheckSurface(); }

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs) engine::Log::Info("Water sensor woke up.");
}

bool WaterSensor::IsWaterTrigger(const engine::Collider& other) {
    // With no known layer nothing counts as water.
    return other.IsTrigger() && WaterLayerNumber >= 0 && other.Owner().Layer() == WaterLayerNumber;
}

void WaterSensor::OnTriggerBegin(engine::Collider& other) {
    // A repeated begin from the latest trigger would otherwise be counted twice.
    if (!IsWaterTrigger(other) || lastEnteredTrigger == &other) return;
    // The surface is taken from the trigger's own position, not from the top of its shape, so a
    // water volume needs its origin at the surface.
    waterHeight = other.GetTransform().Position().y;
    ++waterTriggersCount;
    lastEnteredTrigger.Reset(&other);
    if (DebugLog)
        engine::Log::Info("Entered the trigger: " + std::to_string(waterTriggersCount) + " " + other.Owner().Name());
}

void WaterSensor::OnTriggerEnd(engine::Collider& other) {
    if (!IsWaterTrigger(other)) return;
    // Forgetting the trigger lets it count again when it is re-entered.
    if (lastEnteredTrigger == &other) lastEnteredTrigger.Reset();
    if (waterTriggersCount > 0) --waterTriggersCount;
    if (DebugLog && GameManager::ShowDebugs)
        engine::Log::Info("Left the trigger: " + std::to_string(waterTriggersCount));
}

}  // namespace game
