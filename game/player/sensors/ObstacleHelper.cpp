/*
 * Finds a steep face ahead with one set of ray hits and the surface behind it with a second, then
 * classifies that surface by headroom and height. Both casts gather all their hits, so triggers
 * and unsuitable slopes can be skipped instead of ending the search.
 */
#include "game/player/sensors/ObstacleHelper.h"

#include <glm/geometric.hpp>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// The nearest hit that is not a trigger and passes `accept`; none when there is no such hit.
template <class Accept>
const engine::RaycastHit* NearestSolid(const std::vector<engine::RaycastHit>& hits, Accept accept) {
    // Does not rely on the order of the hits. The result points into `hits`, so that vector must
    // outlive it.
    const engine::RaycastHit* best = nullptr;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider || hit.collider->IsTrigger() || !accept(hit)) continue;
        if (!best || hit.distance < best->distance) best = &hit;
    }
    return best;
}
}  // namespace

Obstacle ObstacleHelper::FindObstacle(const glm::vec3& pos, const glm::vec3& dir, float maxDistance, float maxHeight,
                                      uint32_t layerMask) {
    // A zero vector has no direction and normalising it would give NaN.
    if (glm::length(dir) <= 0.f) return {};
    const glm::vec3 forward = glm::normalize(dir);
    const glm::vec3 origin = pos + engine::Vector::Up * 0.5f;
    const std::vector<engine::RaycastHit> faces =
        engine::Physics::RaycastAll(engine::Ray(origin, forward), maxDistance, layerMask);
    // The limit keeps faces whose normal is more than about 78 degrees from straight up; gentler
    // slopes are passed over.
    const engine::RaycastHit* face =
        NearestSolid(faces, [](const engine::RaycastHit& hit) { return hit.normal.y < 0.2f; });
    if (!face) return {};
    const glm::vec3 facePoint = face->point;
    const glm::vec3 faceNormal = face->normal;
    const float faceDistance = face->distance;

    // The quarter unit moves the downward ray past the face and over the top. The ray ends level
    // with the face hit, so lower surfaces are not found.
    const glm::vec3 above = facePoint + forward * 0.25f + engine::Vector::Up * maxHeight;
    const std::vector<engine::RaycastHit> tops =
        engine::Physics::RaycastAll(engine::Ray(above, engine::Vector::Down), maxHeight,
                                    engine::Physics::kDefaultRaycastLayers);
    const engine::RaycastHit* top = NearestSolid(tops, [](const engine::RaycastHit&) { return true; });
    if (!top) return {};

    Obstacle found;
    // The type can still be None here, with the other fields filled, so callers have to test the
    // type.
    found.Type = GetType(pos, top->point);
    found.WallPoint = top->point;
    found.WallNormal = faceNormal;
    found.Height = top->distance;
    found.Distance = faceDistance;
    return found;
}

ObstacleType ObstacleHelper::GetType(const glm::vec3& ground, const glm::vec3& wall) {
    engine::RaycastHit hit;
    // A ceiling 1.8 above the top rejects it, one at 2 does not.
    if (engine::Physics::Raycast(engine::Ray(wall, engine::Vector::Up), &hit) && hit.distance < HeightCharacter)
        return ObstacleType::None;
    // A top 1.2 above the ground is medium. The limits belong to the next class: exactly 1 is
    // medium, and 3 or more is None.
    const float h = wall.y - ground.y;
    if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

}  // namespace game
