/*
 * Casts a short ray below the wheel every frame and logs whether it met anything on the water
 * layer.
 */
#include "game/vehicles/car/WheelWaterDetection.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

namespace game {

void WheelWaterDetection::OnFrame() {
    const engine::WheelCollider* wheel = wheelCollider.Get();
    if (!wheel) return;
    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    const glm::vec3 down(0.f, -1.f, 0.f);
    // The ray starts one radius below the centre: a centre at height 1 with radius 0.4 and length
    // 0.5 probes from 0.6 down to 0.1.
    const glm::vec3 from = position + down * wheel->Radius();
    if (engine::Physics::Raycast(from, down, nullptr, fixedRayLength, waterLayer))
        engine::Log::Info("Wheel is in water!");
    else
        engine::Log::Info("Wheel is not in water.");
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::WheelWaterDetection, "WheelWaterDetection");
