#include "game/vehicles/boat/Boat.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

namespace game {

void Boat::ResetData() {
    engine::Log::Info("Reset");
    BoatWaterSensor* sensor = waterSensor.Get();
    if (!sensor) return;
    // Off and on again, so that the water it lies in is reported anew.
    engine::Collider* trigger = sensor->GetComponent<engine::Collider>();
    if (trigger) trigger->SetEnabled(false);
    sensor->InWater = false;
    if (trigger) trigger->SetEnabled(true);
    if (engine::Body* body = sensor->rb.Get()) body->SetIsKinematic(false);
}

}  // namespace game
