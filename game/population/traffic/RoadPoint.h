#pragma once
// One point of a road graph: the centre line of a road (for traffic) or of a pavement (for
// pedestrians) with the number of lanes on each side and a speed limit, and its connections to
// the neighbouring points. Every connection is stored on both of its ends. Points of a graph
// read from a road map belong to its `RoadNetwork`; links are plain pointers between points of
// the same network and stay valid as long as it lives.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

struct RoadPoint;

// One directed connection of a point.
struct RoadLink {
    RoadPoint* Link = nullptr;   // the neighbouring point
    float SpacerLineWidth = 0.f;  // the median between the centre line and the first lane; 0: none
};

struct RoadPoint {
    // The largest finite float: no speed limit (a road map holds no infinity).
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    bool setAutoPoints = false;  // editor flags, written false and never read
    bool trafficPoints = false;
    glm::vec3 Point{0.f};
    std::vector<RoadLink> RoadLinks;
    int32_t LineCount = 0;  // lanes (or sidewalk lines) on each side
    float SpeedLimit = NoSpeedLimit;  // km/h within 30 m of the point

    // The spacer width of the first link to `toNode`, or 0 when there is none.
    float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;
};

}  // namespace game
