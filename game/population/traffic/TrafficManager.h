#pragma once
// The game scene's traffic manager, as far as the road graph goes: it reads the two road maps
// (the lanes of the cars and the pavements of the pedestrians) into networks sorted by sector,
// and turns an edge of a network into the line a car or a walker follows, offset to the right
// of the centre line, and picks where a mover goes next. Spawning the traffic builds on this.
//
// Axes: x to the right, y up, z forward. For a horizontal direction u, u × up points to the
// left of u, so lanes lie at minus that normal: to the right for both directions of travel.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/population/traffic/RoadNetwork.h"

namespace game {

class TrafficManager : public engine::Component {
public:
    // The longest connection the road map's builder leaves undivided (metres).
    static constexpr float NodesMaxDistance = 50.f;

    // Editor-set.
    float RoadLineSize = 3.f;       // lane width
    float SideWalkLineSize = 0.3f;  // sidewalk line width
    // Text resources (paths under Resources/, without extension): the lane graph and the
    // sidewalk graph.
    std::string SerializedMapForVehicle;
    std::string SerializedMapForPedestrian;

    // Reads both road maps and sorts their points by the sector manager's grid (the default
    // grid without one). A resource that is missing logs "Missing SerializedMapForVehicle" (or
    // "...Pedestrian"); one that is no road map is logged too; either network stays empty.
    void LoadRoadPoints();

    const RoadNetwork& RoadPoints() const { return roadNetwork; }
    const RoadNetwork& SidewalkPoints() const { return sidewalkNetwork; }
    // For tests and tools: networks made elsewhere.
    void SetRoadPoints(RoadNetwork roads, RoadNetwork sidewalks);

    // --- Lane geometry

    // The lane segment for driving from `from` to `to` in lane `line` (1 next to the spacer):
    // both ends to the right of the centre line at the spacer plus (line - 0.5) lane widths,
    // mitred at bends, set back at crossings of five or more links, 0.5 above the graph.
    void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int32_t line, glm::vec3& startLine,
                         glm::vec3& endLine) const;
    // The same for a sidewalk line: SideWalkLineSize wide, and not lifted.
    void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int32_t line, glm::vec3& startLine,
                                 glm::vec3& endLine) const;
    // The horizontal normal at `normalPoint` of the edge from `oppositePoint`, pointing to the
    // left of the travel from the opposite point: at a two-link point the normal of the bend's
    // bisector, with the mitre's widening in `turnRadius` (1 on a straight, about 1.41 at a
    // right angle, up to 2); at a hairpin, where the two directions cancel, and at every other
    // point the normal of the edge itself with `turnRadius` 1.
    static glm::vec3 LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint, float& turnRadius);
    // The set-back at a crossing of more than 4 links: `lineDirection` × its LineCount; else
    // zero. `shiftValue` is not used.
    static glm::vec3 CrossRoadShift(const RoadPoint& atPoint, const glm::vec3& lineDirection, float shiftValue);
    // The mean of the spacer widths the two ends give the edge (0 for an end without a link
    // to the other).
    static float CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint);

    // --- Routing

    // Moves a mover one edge on: `to` becomes `from`, and a random neighbour of the old `to`
    // that is not the old `from` becomes `to` (at a dead end the mover turns back). The lane is
    // kept along a two-link point whose lane count does not grow (lowered to the new end's
    // count), and picked at random from the new end's lanes otherwise.
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int32_t& line) const;
    // A neighbour to head for: the first link's point with fewer than 2 links, else a random
    // one; null for a point without links.
    static RoadPoint* BestDestinationPoint(const RoadPoint& point);
    // The sidewalk point nearest to `position` among those of its own sector (the first one
    // found among equals); null when that sector has none.
    RoadPoint* FindClosestPedestrianPoint(const glm::vec3& position) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RoadLineSize", &TrafficManager::RoadLineSize);
        v.Field("SideWalkLineSize", &TrafficManager::SideWalkLineSize);
        v.Field("SerializedMapForVehicle", &TrafficManager::SerializedMapForVehicle);
        v.Field("SerializedMapForPedestrian", &TrafficManager::SerializedMapForPedestrian);
    }

private:
    void CalcLine(const RoadPoint& from, const RoadPoint& to, int32_t line, float lineSize, float lift,
                  glm::vec3& startLine, glm::vec3& endLine) const;

    RoadNetwork roadNetwork;      // listRoadPoints, sectorToRoadPoints
    RoadNetwork sidewalkNetwork;  // listPointsSidewalk, sectorToSidewalkPoints
};

}  // namespace game
