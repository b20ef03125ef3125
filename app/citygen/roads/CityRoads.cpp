#include "citygen/roads/CityRoads.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "citygen/roads/CityRoadsPreprocessor.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

glm::vec3 At(const Vec& v) { return {float(v.x), float(v.y), float(v.z)}; }

// Lanes on each side of a street's centre line.
int32_t LanesPerSide(const Street& s) { return s.lanes / 2; }

const Street& NorthSouth(const CityPlan& plan, int i) { return plan.streets[size_t(i)]; }
const Street& EastWest(const CityPlan& plan, int j) { return plan.streets[size_t(kStreetLines + j)]; }

std::string RoadMapOf(NodeGraph graph) {
    const std::vector<Node*> nodes = graph.Array();
    RoadMapPreprocessor::CureNodes(nodes);
    RoadMapPreprocessor preprocessor;
    return preprocessor.PrebuildRoadPoints(nodes) + "\n";
}

// A point's place on a block's walking line: the side (0 south, 1 east, 2 north, 3 west, the
// loop's order from the south-west corner) and how far along that side; none when the point
// is not on the line.
struct LoopPlace {
    int side;
    double along;
};

bool OnLoop(const Rect& r, const Vec& p, LoopPlace& place) {
    constexpr double cm = 0.01;
    const bool inX = p.x >= r.minX - cm && p.x <= r.maxX + cm;
    const bool inZ = p.z >= r.minZ - cm && p.z <= r.maxZ + cm;
    if (inX && std::fabs(p.z - r.minZ) < cm) place = {0, p.x - r.minX};
    else if (inZ && std::fabs(p.x - r.maxX) < cm) place = {1, p.z - r.minZ};
    else if (inX && std::fabs(p.z - r.maxZ) < cm) place = {2, r.maxX - p.x};
    else if (inZ && std::fabs(p.x - r.minX) < cm) place = {3, r.maxZ - p.z};
    else return false;
    return true;
}

}  // namespace

NodeGraph VehicleNodes(const CityPlan& plan) {
    NodeGraph g;
    // Crossings first, as the plan lists them (NS0 from the quay northwards, then NS1 ...).
    std::map<std::pair<int, int>, Node*> crossing;
    for (const Crossing& c : plan.crossings) {
        const int32_t lanes =
            std::min(LanesPerSide(NorthSouth(plan, c.northSouth)), LanesPerSide(EastWest(plan, c.eastWest)));
        crossing[{c.northSouth, c.eastWest}] = &g.Add(c.id, At(c.position), lanes);
    }
    // Each street from its south or west end: its crossings in order, and its ends short of
    // the wall (north-south streets begin at the quay road's crossing).
    for (int i = 0; i < kStreetLines; ++i) {
        const Street& s = NorthSouth(plan, i);
        Node* previous = nullptr;
        for (int j = 0; j < kStreetLines; ++j) {
            Node* here = crossing.at({i, j});
            if (previous) NodeGraph::Connect(*previous, *here);
            previous = here;
        }
        Node& end = g.Add(s.id + " north end", At(Vec{s.line, 0, s.to - kLaneEndBeforeWall}), LanesPerSide(s));
        NodeGraph::Connect(*previous, end);
    }
    for (int j = 0; j < kStreetLines; ++j) {
        const Street& s = EastWest(plan, j);
        Node* previous = &g.Add(s.id + " west end", At(Vec{s.from + kLaneEndBeforeWall, 0, s.line}), LanesPerSide(s));
        for (int i = 0; i < kStreetLines; ++i) {
            Node* here = crossing.at({i, j});
            NodeGraph::Connect(*previous, *here);
            previous = here;
        }
        Node& end = g.Add(s.id + " east end", At(Vec{s.to - kLaneEndBeforeWall, 0, s.line}), LanesPerSide(s));
        NodeGraph::Connect(*previous, end);
    }
    return g;
}

NodeGraph PedestrianNodes(const CityPlan& plan) {
    NodeGraph g;
    // The crosswalks' ends, each on one block's walking line.
    struct End {
        LoopPlace place;
        Vec position;
        Node* node = nullptr;
    };
    std::vector<std::vector<End>> onBlock(plan.blocks.size());
    std::vector<std::pair<std::pair<size_t, size_t>, std::pair<size_t, size_t>>> walks;  // (block, end) pairs
    auto endOf = [&](const Vec& p) -> std::pair<size_t, size_t> {
        for (size_t b = 0; b < plan.blocks.size(); ++b) {
            LoopPlace place{};
            if (OnLoop(plan.blocks[b].rect.Inset(kSidewalkWidth / 2), p, place)) {
                onBlock[b].push_back({place, p});
                return {b, onBlock[b].size() - 1};
            }
        }
        return {SIZE_MAX, 0};
    };
    for (const Crosswalk& c : plan.crosswalks) {
        const auto from = endOf(c.from), to = endOf(c.to);
        if (from.first != SIZE_MAX && to.first != SIZE_MAX) walks.push_back({from, to});
    }
    // Each block's loop: the corners counter-clockwise from the south-west one, with the
    // crosswalks' ends on each side in between, in the order the loop passes them.
    for (size_t b = 0; b < plan.blocks.size(); ++b) {
        const Block& block = plan.blocks[b];
        const std::vector<Vec> corners = SidewalkLoop(block);
        std::vector<size_t> order(onBlock[b].size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
            const LoopPlace& a = onBlock[b][x].place;
            const LoopPlace& c = onBlock[b][y].place;
            return std::tie(a.side, a.along) < std::tie(c.side, c.along);
        });
        Node* first = nullptr;
        Node* previous = nullptr;
        auto add = [&](Node& n) {
            if (previous) NodeGraph::Connect(*previous, n);
            else first = &n;
            previous = &n;
        };
        size_t next = 0;
        for (int side = 0; side < 4; ++side) {
            add(g.Add(block.name + " corner " + std::to_string(side), At(corners[size_t(side)]), kSidewalkLines));
            for (; next < order.size() && onBlock[b][order[next]].place.side == side; ++next) {
                End& e = onBlock[b][order[next]];
                e.node = &g.Add(block.name + " crosswalk", At(e.position), kSidewalkLines);
                add(*e.node);
            }
        }
        NodeGraph::Connect(*previous, *first);
    }
    for (const auto& [from, to] : walks)
        NodeGraph::Connect(*onBlock[from.first][from.second].node, *onBlock[to.first][to.second].node);
    return g;
}

Json TrafficManagerObject() {
    return {{"name", "TrafficManager"},
            {"components", Json::array({Component("TrafficManager", {{"RoadLineSize", kLaneWidth},
                                                                     {"SerializedMapForVehicle", kVehicleRoadMap},
                                                                     {"SerializedMapForPedestrian", kPedestrianRoadMap}})})}};
}

std::string VehicleRoadMap(const CityPlan& plan) { return RoadMapOf(VehicleNodes(plan)); }
std::string PedestrianRoadMap(const CityPlan& plan) { return RoadMapOf(PedestrianNodes(plan)); }

}  // namespace citygen
