/*
 * Checks the lane and sidewalk geometry TrafficManager computes for the edge between two road
 * points. The tests build small graphs in memory, ask for the start and end of a numbered lane and
 * compare them with positions worked out by hand. Lanes count from 1 outward from the centre line,
 * on the right of the direction of travel, so swapping the two points yields the opposite side.
 * Bends, hairpins and large crossings then show how the links at a point move the lane's end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RoadGraphFixture.h"
#include "engine/core/World.h"
#include "game/population/traffic/TrafficManager.h"

using namespace game;
using testing_support::RoadGraph;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class LaneGeometryTest : public ::testing::Test {
protected:
    LaneGeometryTest() : world(std::make_unique<engine::World>()) {
        manager = world->CreateObject("TrafficManager").AddComponent<TrafficManager>();
    }
    std::unique_ptr<engine::World> world;
    TrafficManager* manager = nullptr;
    // Points refer to one another by raw pointer, so the graph must live as long as its links are
    // used. Its deque keeps earlier points in place while more are added.
    RoadGraph g;
};

TEST_F(LaneGeometryTest, LanesOfAStraightChainKeepToTheRightBothWays) {
    // Along z: the right is +x going north, -x going south.
    const auto c = g.Chain({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, 2);
    glm::vec3 start, end;
    // Lanes are 3 wide: lane 1 is centred 1.5 from the line and lane 2 at 4.5, both 0.5 above the
    // road point.
    manager->CalcTargetPoint(*c[1], *c[2], 1, start, end);
    ExpectNear(start, {1.5f, 0.5f, 10});
    ExpectNear(end, {1.5f, 0.5f, 20});
    manager->CalcTargetPoint(*c[1], *c[2], 2, start, end);
    ExpectNear(start, {4.5f, 0.5f, 10});
    ExpectNear(end, {4.5f, 0.5f, 20});
    manager->CalcTargetPoint(*c[2], *c[1], 1, start, end);
    ExpectNear(start, {-1.5f, 0.5f, 20});
    ExpectNear(end, {-1.5f, 0.5f, 10});
    // The ends of the chain (one link) as well.
    manager->CalcTargetPoint(*c[0], *c[1], 1, start, end);
    ExpectNear(start, {1.5f, 0.5f, 0});
    ExpectNear(end, {1.5f, 0.5f, 10});
    manager->CalcTargetPoint(*c[3], *c[2], 2, start, end);
    ExpectNear(start, {-4.5f, 0.5f, 30});
    ExpectNear(end, {-4.5f, 0.5f, 20});

    // Sidewalk lines: 0.3 wide, on the graph's height.
    manager->CalcTargetSidewalkPoint(*c[1], *c[2], 1, start, end);
    ExpectNear(start, {0.15f, 0, 10});
    ExpectNear(end, {0.15f, 0, 20});
    manager->CalcTargetSidewalkPoint(*c[2], *c[1], 2, start, end);
    ExpectNear(start, {-0.45f, 0, 20});
}

TEST_F(LaneGeometryTest, TheSpacerPushesLanesOutByTheMeanOfBothEnds) {
    RoadPoint& a = g.Add({0, 0, 0});
    RoadPoint& b = g.Add({10, 0, 0});
    RoadPoint& lone = g.Add({0, 0, 10});
    // The two ends disagree: a stores 1 and b stores 3, so the edge takes (1 + 3) / 2 = 2 in
    // either direction.
    RoadGraph::Link(a, b, 1.f, 3.f);
    lone.RoadLinks.push_back({&a, 4.f});  // one-way
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(a, b), 2.f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(b, a), 2.f);
    // A width stored on one end alone counts in full; averaging it with a missing link would give
    // 2 here.
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(a, lone), 4.f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(lone, a), 4.f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(b, lone), 0.f);

    glm::vec3 start, end;
    manager->CalcTargetPoint(b, a, 1, start, end);  // going west: the right is +z
    ExpectNear(start, {10, 0.5f, 3.5f});
    ExpectNear(end, {0, 0.5f, 3.5f});
}

TEST_F(LaneGeometryTest, ABendIsMitredAndAHairpinFallsBackToItsEdge) {
    // East, then north at b: a right angle.
    const auto c = g.Chain({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    float radius = 0;
    // The normal points to the left of travel, so right-hand lanes lie against it. The radius is
    // the mitre's stretch, 1 / cos 45° = 1.414, which keeps the lane 1.5 from both edges.
    const glm::vec3 n = TrafficManager::LineNormal(*c[1], *c[0], radius);
    EXPECT_NEAR(radius, std::sqrt(2.f), 1e-5f);
    ExpectNear(n, glm::normalize(glm::vec3(-1, 0, 1)));
    glm::vec3 start, end;
    manager->CalcTargetPoint(*c[0], *c[1], 1, start, end);
    // The lane's corner lies on the bisector, 1.5 × 1.414 from the centre: (11.5, 0.5, -1.5).
    ExpectNear(end, {11.5f, 0.5f, -1.5f});
    EXPECT_NEAR(glm::distance(glm::vec3(end.x, 0, end.z), c[1]->Point), 1.5f * std::sqrt(2.f), 1e-4f);

    // A hairpin: out to h and straight back along the same line.
    RoadPoint& a = g.Add({0, 0, 20});
    RoadPoint& h = g.Add({10, 0, 20});
    RoadPoint& back = g.Add({5, 0, 20});
    RoadGraph::Link(a, h);
    RoadGraph::Link(h, back);
    // The normals of the two edges are opposite and cancel out, and normalizing a zero sum would
    // give NaN.
    const glm::vec3 hairpin = TrafficManager::LineNormal(h, a, radius);
    EXPECT_FALSE(std::isnan(hairpin.x) || std::isnan(hairpin.z));
    ExpectNear(hairpin, {0, 0, 1});  // the incoming edge's normal: the left of going east
    EXPECT_FLOAT_EQ(radius, 1.f);
    manager->CalcTargetPoint(a, h, 1, start, end);
    ExpectNear(end, {10, 0.5f, 18.5f});
}

TEST_F(LaneGeometryTest, OnlyACrossingOfFiveLinksSetsLaneEndsBack) {
    // Four and five links sit on either side of the threshold, so a shifted comparison fails one
    // of the rounds.
    for (int links : {4, 5}) {
        SCOPED_TRACE(links);
        RoadGraph local;
        RoadPoint& from = local.Add({0, 0, 0}, 2);
        RoadPoint& cross = local.Add({0, 0, 20}, 2);
        RoadGraph::Link(from, cross);
        for (int i = 1; i < links; ++i) {
            // Steps of 1.2 radians spread the arms and keep them off the direction of the first
            // road, which lies at pi.
            const float angle = float(i) * 1.2f;
            RoadGraph::Link(cross, local.Add({20 * std::sin(angle), 0, 20 + 20 * std::cos(angle)}, 2));
        }
        glm::vec3 start, end;
        manager->CalcTargetPoint(from, cross, 1, start, end);
        ExpectNear(end, {1.5f, 0.5f, links > 4 ? 18.f : 20.f});
        manager->CalcTargetPoint(cross, from, 1, start, end);
        // The setback also applies when leaving the crossing: the lane starts 2 along the road
        // towards from, at 20 - 2 = 18.
        ExpectNear(start, {-1.5f, 0.5f, links > 4 ? 18.f : 20.f});
        ExpectNear(TrafficManager::CrossRoadShift(cross, {0, 0, 1}, 99.f), {0, 0, links > 4 ? 2.f : 0.f});
    }
}

}  // namespace
