#include "citygen/roads/CityRoadsPreprocessor.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/TrafficManager.h"

namespace citygen {

using game::RoadLink;
using game::RoadPoint;

void RoadMapPreprocessor::CureNodes(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (!node) continue;
        std::vector<size_t> marked;
        for (size_t i = 0; i < node->NodeLinks.size(); ++i) {
            const NodeLink link = node->NodeLinks[i];
            if (!link.Link || link.Link == node) {
                marked.push_back(i);
                continue;
            }
            if (!NodeHelper::FindLink(link.Link->NodeLinks, node))
                link.Link->NodeLinks.push_back({node, link.SpacerLineWidth});
        }
        for (auto it = marked.rbegin(); it != marked.rend(); ++it)
            node->NodeLinks.erase(node->NodeLinks.begin() + std::ptrdiff_t(*it));
    }
}

std::string RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>& nodes) {
    usedNodes.clear();
    nodeToPoints.clear();
    pointOfNode.clear();
    points.clear();
    storage.clear();
    for (Node* node : nodes) Walk(node);
    usedRPs.clear();
    // The points of the nodes only: subdivision adds to `points`, never to this list.
    const std::vector<std::pair<const Node*, RoadPoint*>> walked = nodeToPoints;
    for (const auto& [node, rp] : walked) Subdivide(rp);
    serializedMap = game::WriteRoadMap(points);
    return serializedMap;
}

RoadPoint& RoadMapPreprocessor::NewPoint() {
    RoadPoint& p = storage.emplace_back();
    points.push_back(&p);
    return p;
}

// Depth first, as a recursion would go (a node's point is made before those of the nodes it
// leads to), with a stack of its own: a street of many nodes would nest as deep.
void RoadMapPreprocessor::Walk(Node* root) {
    auto begin = [&](Node* node) -> RoadPoint* {
        if (!node || usedNodes.contains(node) || node->NodeLinks.empty()) return nullptr;
        usedNodes.insert(node);
        RoadPoint& p = NewPoint();
        p.Point = node->position;
        p.LineCount = node->LineCount;
        p.SpeedLimit = std::isinf(node->SpeedLimit) && node->SpeedLimit > 0 ? RoadPoint::NoSpeedLimit : node->SpeedLimit;
        p.RoadLinks.reserve(node->NodeLinks.size());
        nodeToPoints.push_back({node, &p});
        pointOfNode.emplace(node, &p);
        return &p;
    };
    struct Open {
        Node* node;
        RoadPoint* point;
        size_t next;
    };
    RoadPoint* first = begin(root);
    if (!first) return;
    std::vector<Open> open{{root, first, 0}};
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.node->NodeLinks.size()) {
            open.pop_back();
            continue;
        }
        Node* linked = top.node->NodeLinks[top.next].Link;
        if (RoadPoint* child = begin(linked)) {
            open.push_back({linked, child, 0});
            continue;  // its slot is filled once its walk is over
        }
        // A node that made no point (no links of its own: a one-way link the repair never
        // saw) gets no slot, so that no link leads nowhere.
        if (auto it = pointOfNode.find(linked); it != pointOfNode.end())
            top.point->RoadLinks.push_back({it->second, top.node->GetSpaceLineWidthToNode(linked)});
        ++top.next;
    }
}

void RoadMapPreprocessor::Subdivide(RoadPoint* rp) {
    if (!usedRPs.insert(rp).second) return;
    const float maxDistance = game::TrafficManager::NodesMaxDistance;
    for (size_t i = 0; i < rp->RoadLinks.size(); ++i) {
        RoadPoint* to = rp->RoadLinks[i].Link;
        if (usedRPs.contains(to)) continue;  // divided from the other end already
        const float d = glm::distance(rp->Point, to->Point);
        if (!(d > maxDistance)) continue;
        const int count = int(d / maxDistance);
        const float step = d / float(count + 1);
        const glm::vec3 dir = (to->Point - rp->Point) / d;
        const float width = (to->GetSpaceLineWidthToNode(rp) + rp->GetSpaceLineWidthToNode(to)) / 2.f;
        RoadPoint* previous = rp;
        for (int j = 1; j <= count; ++j) {
            const glm::vec3 at = rp->Point + dir * (step * float(j));
            const int32_t lineCount = rp->LineCount;
            RoadPoint& p = NewPoint();
            p.Point = at;
            p.LineCount = lineCount;
            p.SpeedLimit = RoadPoint::NoSpeedLimit;
            p.RoadLinks.resize(2);
            p.RoadLinks[0] = {previous, width};
            if (j == 1) rp->RoadLinks[i] = {&p, width};
            else previous->RoadLinks[1] = {&p, width};
            usedRPs.insert(&p);
            previous = &p;
        }
        for (RoadLink& back : to->RoadLinks)
            if (back.Link == rp) {
                back = {previous, width};
                break;
            }
        previous->RoadLinks[1] = {to, width};
    }
}

}  // namespace citygen
