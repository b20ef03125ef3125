#pragma once
// Measures what stands in front of a character: a ray finds a steep face ahead, a second ray
// straight down just behind that face finds its top, and the height of the top above the
// character's feet sorts the obstacle into low, medium and high (or none when there is no
// room to stand on it). The locomotion controller vaults onto low and medium obstacles.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "game/player/sensors/Obstacle.h"

namespace game {

class ObstacleHelper {
public:
    static constexpr float HeightObstacleLow = 1.0f;
    static constexpr float HeightObstacleMid = 1.5f;
    static constexpr float HeightObstacleHigh = 3.0f;
    static constexpr float HeightCharacter = 2.0f;

    // Orders cast hits by distance, nearest first.
    struct RayHitComparer {
        bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

    // The obstacle ahead of `pos` along `dir`: a face within `maxDistance` (from half a unit
    // above `pos`) whose normal points up less than 0.2, and a top found by a ray down from
    // `maxHeight` above the face, a quarter unit behind it. A zeroed record when either is
    // missing.
    static Obstacle FindObstacle(const glm::vec3& pos, const glm::vec3& dir, float maxDistance, float maxHeight,
                                 uint32_t layerMask);
    // None when something stands less than a character's height above `wall`; otherwise by
    // the height of `wall` above `ground`: low below 1, medium below 1.5, high below 3.
    static ObstacleType GetType(const glm::vec3& ground, const glm::vec3& wall);
};

}  // namespace game
