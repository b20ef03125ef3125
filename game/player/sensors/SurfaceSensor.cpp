/*
 * Merges two sources of water knowledge: the trigger count of the base class and a downward ray
 * that also finds the ground. The triggers take precedence, so the ray supplies the water height
 * only while the character is not in water.
 */
#include "game/player/sensors/SurfaceSensor.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(game::SurfaceSensor, "SurfaceSensor");

namespace game {

void SurfaceSensor::OnCreate() {
    WaterSensor::OnCreate();
    // The base call has just set the water height to the "unknown" value, so it must come first.
    groundHeight = waterHeight;
    surfaceRaycastHits.reserve(kMaxHits);
}

void SurfaceSensor::CheckSurface() {
    SurfaceStatePack& state = currSurfaceStatePack;
    state.InWater = waterTriggersCount > 0;
    const engine::Ray ray{GetTransform().Position() + TransformPositionOffset, {0.f, -1.f, 0.f}};
    const int count = engine::Physics::RaycastNonAlloc(ray, currentHits, CheckingRayLenght, SurfaceLayerMask);
    // The clamp keeps the copied range inside the array, and hits left from earlier steps are not
    // copied.
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + std::clamp(count, 0, kMaxHits));
    state.AboveGround = false;
    state.AboveWater = false;
    bool sawWater = false, sawGround = false;
    for (const engine::RaycastHit& hit : surfaceRaycastHits) {
        const bool water = hit.collider && WaterLayerNumber >= 0 && hit.collider->Owner().Layer() == WaterLayerNumber;
        if (water) {
            if (!state.InWater) {
                // The first water hit replaces the previous step's height and later ones can only
                // raise it: hits at 3 and 5 give 5 in either order.
                waterHeight = sawWater ? std::max(waterHeight, hit.point.y) : hit.point.y;
                sawWater = true;
            }
            state.AboveWater = true;
        } else {
            groundHeight = sawGround ? std::max(groundHeight, hit.point.y) : hit.point.y;
            sawGround = true;
            state.AboveGround = true;
        }
    }
    if (state.InWater) state.AboveWater = false;
}

}  // namespace game
