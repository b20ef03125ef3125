#pragma once
// On a trigger volume inside a building: a hero who got in is thrown back out onto open
// ground nearby. From where he stands a search walks away in random whole steps of 5 to 9 at
// random angles (the steps add up), looking straight down from 10 above each point, until
// the ground of the city's ground layer is hit; he is put 1 above the last hit.

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class RandomGenerator;
}

namespace game {

class DontGoTrowBuilding : public engine::Component {
public:
    // The layer of open ground.
    static constexpr int GroundLayer = 8;
    // Casts after the first, at most.
    static constexpr int MaxFurtherCasts = 130;
    static constexpr int MinStep = 5;
    static constexpr int MaxStep = 9;
    static constexpr float CastHeight = 10.f;
    static constexpr float PlacementHeight = 1.f;

    // What a cast down from a point found: the hit point and the layer of what was hit.
    struct GroundHit {
        glm::vec3 point{0.f};
        int layer = 0;
    };
    using CastDown = std::function<std::optional<GroundHit>(const glm::vec3& from)>;

    // The walk from `start`; the last hit, or none when no cast hit anything.
    static std::optional<glm::vec3> FindOpenGround(const glm::vec3& start, engine::RandomGenerator& random,
                                                   const CastDown& cast);

    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
