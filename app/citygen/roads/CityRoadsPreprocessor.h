#pragma once
// Turns a node graph into a road map: repairs the graph (every link two-way, none to nothing or
// to itself), makes one road point per linked node by a depth-first walk, divides every
// connection longer than the traffic's NodesMaxDistance (50 m) into equal pieces, and writes
// the points as the road map text the traffic manager reads.

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "citygen/roads/CityRoadsNodes.h"
#include "game/population/traffic/RoadPoint.h"

namespace citygen {

class RoadMapPreprocessor {
public:
    // For each node in order: links to nothing or to the node itself are removed, and a
    // linked node without a link back gets one with the same spacer width.
    static void CureNodes(const std::vector<Node*>& nodes);

    // The road map text of the points built from `nodes` (walked nodes first, then the
    // subdivision points), also kept in `serializedMap`. A node without links makes no point.
    std::string PrebuildRoadPoints(const std::vector<Node*>& nodes);

    // The points of the last build, in order.
    const std::vector<game::RoadPoint*>& Points() const { return points; }
    std::string serializedMap;

private:
    void Walk(Node* root);
    void Subdivide(game::RoadPoint* rp);
    game::RoadPoint& NewPoint();

    std::deque<game::RoadPoint> storage;
    std::vector<game::RoadPoint*> points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const game::RoadPoint*> usedRPs;
    // nodeToPoints, in the order the points were made.
    std::vector<std::pair<const Node*, game::RoadPoint*>> nodeToPoints;
    std::unordered_map<const Node*, game::RoadPoint*> pointOfNode;
};

}  // namespace citygen
