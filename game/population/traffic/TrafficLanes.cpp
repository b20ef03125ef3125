// The traffic manager's lane geometry and routing.

#include <algorithm>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/platform/Random.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/sectors/SectorManager.h"

namespace game {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr float kShortest = 1e-5f;  // shorter vectors have no direction
constexpr float kLaneLift = 0.5f;   // lanes lie this far above the graph

// The unit vector along v, or zero when v is too short to have a direction.
glm::vec3 Unit(const glm::vec3& v) {
    // Dividing by a length near zero would put infinities or NaN into the lane points built from
    // the result; a zero vector merely drops that term.
    const float length = glm::length(v);
    return length < kShortest ? glm::vec3(0.f) : v / length;
}

}  // namespace

// Each end's first link to the other is found by address, since the two ends may store different
// widths. A link on one side only is taken whole, not halved: 2 and 4 give 3, 2 and no link give
// 2.
float TrafficManager::CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint) {
    const RoadLink* there = nullptr;
    const RoadLink* back = nullptr;
    for (const RoadLink& l : firsPoint.RoadLinks)
        if (l.Link == &secondPoint) {
            there = &l;
            break;
        }
    for (const RoadLink& l : secondPoint.RoadLinks)
        if (l.Link == &firsPoint) {
            back = &l;
            break;
        }
    if (there && back) return (there->SpacerLineWidth + back->SpacerLineWidth) / 2.f;
    if (there) return there->SpacerLineWidth;
    if (back) return back->SpacerLineWidth;
    return 0.f;
}

glm::vec3 TrafficManager::CrossRoadShift(const RoadPoint& atPoint, const glm::vec3& lineDirection, float) {
    // CalcLine passes a unit vector, so a five-link crossing with LineCount 3 moves the lane's end
    // 3 units back from the point.
    if (atPoint.RoadLinks.size() > 4) return lineDirection * float(atPoint.LineCount);
    return glm::vec3(0.f);
}

glm::vec3 TrafficManager::LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint, float& turnRadius) {
    const glm::vec3 din = Unit(normalPoint.Point - oppositePoint.Point);
    turnRadius = 1.f;
    if (normalPoint.RoadLinks.size() == 2) {
        // Link 0 is the way onward unless it leads back to oppositePoint; then link 1 is.
        const RoadPoint* other = normalPoint.RoadLinks[0].Link == &oppositePoint ? normalPoint.RoadLinks[1].Link
                                                                                 : normalPoint.RoadLinks[0].Link;
        if (other) {
            const glm::vec3 dout = Unit(other->Point - normalPoint.Point);
            const glm::vec3 bisector = din + dout;
            // At a hairpin the two directions cancel and the bisector has no direction: the
            // edge's own normal serves.
            if (glm::length(bisector) >= kShortest) {
                // The difference of two unit vectors has length 2·sin(half the turn): 60 degrees
                // gives 1, 90 degrees 1.41. Without the floor, gentler bends would pull every lane
                // in towards the spacer.
                turnRadius = std::max(glm::length(din - dout), 1.f);
                return glm::cross(Unit(bisector), kUp);
            }
        }
    }
    return glm::cross(din, kUp);
}

// At the start LineNormal is asked for the reverse travel, whose left is this travel's right:
// hence plus there and minus at the end. Going from (0,0,0) to (0,0,10) with spacer 1 and lane
// size 3, lane 1 runs at x = 1 + 3 × 0.5 = 2.5. At a two-link point the same lane of both edges
// meets in one spot if their spacers match.
void TrafficManager::CalcLine(const RoadPoint& from, const RoadPoint& to, int32_t line, float lineSize, float lift,
                              glm::vec3& startLine, glm::vec3& endLine) const {
    const glm::vec3 u = Unit(to.Point - from.Point);
    const float spacer = CalculateSpacerLineWidth(from, to);
    const float k = float(line) - 0.5f;
    float toRadius = 1.f, fromRadius = 1.f;
    const glm::vec3 toNormal = LineNormal(to, from, toRadius);
    const glm::vec3 fromNormal = LineNormal(from, to, fromRadius);
    endLine = to.Point - CrossRoadShift(to, u, 0.f) - toNormal * (spacer + lineSize * k * toRadius) + kUp * lift;
    startLine = from.Point + CrossRoadShift(from, u, 0.f) + fromNormal * (spacer + lineSize * k * fromRadius) + kUp * lift;
}

void TrafficManager::CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int32_t line, glm::vec3& startLine,
                                     glm::vec3& endLine) const {
    CalcLine(from, to, line, RoadLineSize, kLaneLift, startLine, endLine);
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int32_t line,
                                             glm::vec3& startLine, glm::vec3& endLine) const {
    CalcLine(from, to, line, SideWalkLineSize, 0.f, startLine, endLine);
}

void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int32_t& line) const {
    GetNextRoute(from, to, line, engine::Random::Default());
}

void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int32_t& line, engine::RandomGenerator& random) const {
    if (!to) return;
    const std::vector<RoadLink>& links = to->RoadLinks;
    RoadPoint* next = from;  // a point without links sends the mover back
    if (!links.empty()) {
        const int count = int(links.size());
        const int a = random.Range(0, count);
        next = links[size_t(a)].Link;
        // One draw is enough: hitting the way back takes the following link instead, wrapping at
        // the end. With three links and from at index 1, draws 0, 1, 2 lead to links 0, 2, 2. A
        // single link comes up again, which is the turn back.
        if (next == from) next = links[size_t((a + 1) % count)].Link;
    }
    if (!next) return;
    from = to;
    to = next;
    // from is by now the point just reached. Range leaves out its upper bound, so 3 lanes draw 1
    // to 3, and the INT32_MAX case keeps the + 1 from overflowing. Otherwise lane 3 going on to a
    // 2-lane end becomes lane 2.
    if (from->LineCount < to->LineCount || from->RoadLinks.size() != 2)
        line = random.Range(1, to->LineCount < INT32_MAX ? to->LineCount + 1 : INT32_MAX);
    else line = std::min(line, to->LineCount);
}

RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint& point) {
    return BestDestinationPoint(point, engine::Random::Default());
}

RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint& point, engine::RandomGenerator& random) {
    if (point.RoadLinks.empty()) return nullptr;
    if (point.RoadLinks.size() < 2) return point.RoadLinks[0].Link;
    return point.RoadLinks[size_t(random.Range(0, int(point.RoadLinks.size())))].Link;
}

RoadPoint* TrafficManager::FindClosestPedestrianPoint(const glm::vec3& position) const {
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    // The fallback is the same default grid LoadRoadPoints sorts by without a sector manager, so
    // the sector numbers agree.
    const int32_t sector = sectors ? sectors->GetSector(position) : SectorGrid{}.GetSector(position);
    const std::vector<RoadPoint*>* points = sidewalkNetwork.InSector(sector);
    if (!points) return nullptr;
    RoadPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (RoadPoint* p : *points) {
        const float d = glm::distance(p->Point, position);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

}  // namespace game
