/*
 * Runs a countdown that is refilled while a solid collider stays in the trigger, and CanMove reads
 * it.
 */
#include "game/population/DummyNPCSensor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(game::DummyNPCSensor, "DummyNPCSensor");

namespace game {

void DummyNPCSensor::OnFrame() {
    if (counter > 0.f) counter -= engine::Time::DeltaTime();
}

void DummyNPCSensor::OnTriggerStay(engine::Collider& other) {
    if (other.IsTrigger()) return;
    // The ad board's area is walked through.
    if (other.Owner().GetComponentByTypeName("NativeAdExitHandler")) return;
    // Set rather than added to, so a long block still leaves only one second of waiting.
    counter = BlockedTime;
}

}  // namespace game
