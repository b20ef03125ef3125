#pragma once
// Small road graphs for the traffic tests: points that own nothing, linked both ways.

#include <deque>
#include <initializer_list>

#include "game/population/traffic/RoadPoint.h"

namespace testing_support {

class RoadGraph {
public:
    game::RoadPoint& Add(glm::vec3 at, int32_t lines = 1) {
        game::RoadPoint& p = points.emplace_back();
        p.Point = at;
        p.LineCount = lines;
        return p;
    }
    // A connection stored on both ends, with each end's spacer width.
    static void Link(game::RoadPoint& a, game::RoadPoint& b, float widthAB = 0.f, float widthBA = 0.f) {
        a.RoadLinks.push_back({&b, widthAB});
        b.RoadLinks.push_back({&a, widthBA});
    }
    // Points along the given positions, each linked to the next.
    std::vector<game::RoadPoint*> Chain(std::initializer_list<glm::vec3> at, int32_t lines = 1) {
        std::vector<game::RoadPoint*> chain;
        for (const glm::vec3& p : at) {
            chain.push_back(&Add(p, lines));
            if (chain.size() > 1) Link(*chain[chain.size() - 2], *chain.back());
        }
        return chain;
    }

    std::deque<game::RoadPoint> points;
};

}  // namespace testing_support
