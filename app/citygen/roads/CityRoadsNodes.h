#pragma once
// The node graph a road map is built from, as a level designer would place it: nodes at world
// positions with their lanes per side, a speed limit (infinity: none) and links to other
// nodes, each with the width of the spacer between the centre line and the first lane. The
// generator places them along its streets and pavements, then the preprocessor turns them into
// road points.

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace citygen {

struct Node;

struct NodeLink {
    Node* Link = nullptr;
    float SpacerLineWidth = 0.f;
};

struct Node {
    std::string name;
    glm::vec3 position{0.f};
    int32_t LineCount = 1;
    float SpeedLimit = std::numeric_limits<float>::infinity();
    std::vector<NodeLink> NodeLinks;

    // The Link of every NodeLink, in order.
    std::vector<Node*> GetLinkedNodesList() const;
    // The spacer width of the first link to `toNode`, or 0 when there is none.
    float GetSpaceLineWidthToNode(const Node* toNode) const;
};

struct NodeHelper {
    // The last link in `links` to `node`, or null.
    static NodeLink* FindLink(std::vector<NodeLink>& links, const Node* node);
};

// Nodes that keep their addresses while more are added, in the order they were placed.
struct NodeGraph {
    std::deque<Node> nodes;

    Node& Add(std::string name, glm::vec3 position, int32_t lineCount);
    // A one-way link; the preprocessor's repair adds the way back.
    static void Connect(Node& from, Node& to, float spacerLineWidth = 0.f);
    std::vector<Node*> Array();
};

}  // namespace citygen
