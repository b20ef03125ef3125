/*
 * Stores and links the nodes of a road graph; links are plain pointers into the graph's deque, so
 * the graph must outlive them.
 */
#include "citygen/roads/CityRoadsNodes.h"

namespace citygen {

std::vector<Node*> Node::GetLinkedNodesList() const {
    std::vector<Node*> out;
    out.reserve(NodeLinks.size());
    for (const NodeLink& l : NodeLinks) out.push_back(l.Link);
    return out;
}

float Node::GetSpaceLineWidthToNode(const Node* toNode) const {
    for (const NodeLink& l : NodeLinks)
        if (l.Link == toNode) return l.SpacerLineWidth;
    return 0.f;
}

// Searches from the back, so with duplicate links it can return another one than
// GetSpaceLineWidthToNode reads. The pointer is valid only until the vector grows.
NodeLink* NodeHelper::FindLink(std::vector<NodeLink>& links, const Node* node) {
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if (it->Link == node) return &*it;
    return nullptr;
}

Node& NodeGraph::Add(std::string name, glm::vec3 position, int32_t lineCount) {
    Node& n = nodes.emplace_back();
    n.name = std::move(name);
    n.position = position;
    n.LineCount = lineCount;
    return n;
}

// Duplicates are not checked: connecting twice stores two links.
void NodeGraph::Connect(Node& from, Node& to, float spacerLineWidth) { from.NodeLinks.push_back({&to, spacerLineWidth}); }

std::vector<Node*> NodeGraph::Array() {
    std::vector<Node*> out;
    out.reserve(nodes.size());
    for (Node& n : nodes) out.push_back(&n);
    return out;
}

}  // namespace citygen
