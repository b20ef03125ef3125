/*
 * Checks how TrafficManager chooses the next edge and lane for a mover that reaches the end of its
 * current edge, and how it finds a starting point. The routing tests call GetNextRoute many times
 * from one position and gather the outcomes in sets, so a set must hold exactly the permitted
 * choices. The choice depends on the links at the point reached: turn back at an end, go on
 * through two links, pick another arm at a crossing. The last test searches for the nearest
 * sidewalk point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "RoadGraphFixture.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/sectors/SectorGrid.h"

using namespace game;
using testing_support::RoadGraph;

namespace {

class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() : world(std::make_unique<engine::World>()) {
        manager = world->CreateObject("TrafficManager").AddComponent<TrafficManager>();
        // A fixed seed makes the draws repeatable, so a test that passes does not fail by chance
        // on the next run.
        engine::Random::SetSeed(46);
    }
    struct Step {
        RoadPoint* from;
        RoadPoint* to;
        int32_t line;
    };
    // GetNextRoute changes its three arguments in place. They are copies here, so the caller can
    // repeat the same step in a loop, and the changed values come back as a Step.
    Step Next(RoadPoint* from, RoadPoint* to, int32_t line) {
        manager->GetNextRoute(from, to, line);
        return {from, to, line};
    }
    std::unique_ptr<engine::World> world;
    TrafficManager* manager = nullptr;
    RoadGraph g;
};

TEST_F(RoutingTest, ADeadEndTurnsTheMoverBack) {
    const auto c = g.Chain({{0, 0, 0}, {0, 0, 40}}, 3);
    std::set<int32_t> lanes;
    // With even odds, 60 draws would miss one of three lanes less than once in a billion runs.
    for (int i = 0; i < 60; ++i) {
        const Step s = Next(c[0], c[1], 1);
        EXPECT_EQ(s.from, c[1]);
        EXPECT_EQ(s.to, c[0]);
        lanes.insert(s.line);
    }
    EXPECT_EQ(lanes, (std::set<int32_t>{1, 2, 3})) << "at an end the lane is picked anew";
}

TEST_F(RoutingTest, AnEndWithoutLinksOfItsOwnSendsTheMoverBackToo) {
    // A one-way link into a point that leads nowhere (a hand-made graph, never the builder's).
    RoadPoint& a = g.Add({0, 0, 0}, 2);
    RoadPoint& b = g.Add({0, 0, 40}, 2);
    a.RoadLinks.push_back({&b, 0.f});
    // The point b offers no link to follow, so the way back can come only from the edge the mover
    // arrived on.
    const Step s = Next(&a, &b, 2);
    EXPECT_EQ(s.from, &b);
    EXPECT_EQ(s.to, &a);
    EXPECT_GE(s.line, 1);
    EXPECT_LE(s.line, 2);
}

TEST_F(RoutingTest, AlongATwoLinkPointTheLaneIsKeptOrNarrowedAndPickedWhereLanesGrow) {
    // middleLanes applies to the first two points and nextLanes to the last. The far point's count
    // governs the new edge: lane 3 going from 3 lanes to 1 becomes min(3, 1) = 1.
    const struct {
        int32_t middleLanes, nextLanes, line;
        std::set<int32_t> lanes;
    } cases[] = {
        {2, 2, 2, {2}},        // equal counts keep the lane
        {3, 1, 3, {1}},        // fewer lanes ahead: lowered to their count
        {1, 3, 1, {1, 2, 3}},  // more lanes ahead: any of them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middleLanes << " to " << c.nextLanes);
        // A new graph for each case keeps links from piling up, which would turn the middle point
        // into a crossing.
        RoadGraph local;
        RoadPoint& a = local.Add({0, 0, 0}, c.middleLanes);
        RoadPoint& b = local.Add({0, 0, 30}, c.middleLanes);
        RoadPoint& d = local.Add({0, 0, 60}, c.nextLanes);
        RoadGraph::Link(a, b);
        RoadGraph::Link(b, d);
        std::set<int32_t> lanes;
        for (int i = 0; i < 60; ++i) {
            const Step s = Next(&a, &b, c.line);
            EXPECT_EQ(s.from, &b);
            EXPECT_EQ(s.to, &d) << "a mover never turns back where it can go on";
            lanes.insert(s.line);
        }
        EXPECT_EQ(lanes, c.lanes);
    }
}

TEST_F(RoutingTest, ACrossingSendsTheMoverAnyWayButBack) {
    RoadPoint& from = g.Add({0, 0, -30}, 1);
    RoadPoint& cross = g.Add({0, 0, 0}, 1);
    RoadGraph::Link(from, cross);
    std::set<RoadPoint*> arms;
    for (glm::vec3 at : {glm::vec3(30, 0, 0), glm::vec3(0, 0, 30), glm::vec3(-30, 0, 0)}) {
        // The arms have 2 lanes and the crossing 1, so reaching lane 2 shows that the count comes
        // from the arm.
        RoadPoint& arm = g.Add(at, 2);
        RoadGraph::Link(cross, arm);
        arms.insert(&arm);
    }
    std::set<RoadPoint*> reached;
    std::set<int32_t> lanes;
    for (int i = 0; i < 100; ++i) {
        const Step s = Next(&from, &cross, 1);
        EXPECT_EQ(s.from, &cross);
        reached.insert(s.to);
        lanes.insert(s.line);
    }
    // The set of arms leaves out from, so equality proves both that every arm is reached and that
    // the mover does not go back.
    EXPECT_EQ(reached, arms);
    EXPECT_EQ(lanes, (std::set<int32_t>{1, 2})) << "past a crossing the lane is any of the new edge's";
}

TEST_F(RoutingTest, ADestinationIsTheOnlyNeighbourOrAnyOfThem) {
    RoadPoint& lone = g.Add({0, 0, 0});
    EXPECT_EQ(TrafficManager::BestDestinationPoint(lone), nullptr);
    const auto c = g.Chain({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    EXPECT_EQ(TrafficManager::BestDestinationPoint(*c[0]), c[1]);
    std::set<RoadPoint*> picked;
    for (int i = 0; i < 40; ++i) picked.insert(TrafficManager::BestDestinationPoint(*c[1]));
    // Both neighbours qualify, since this function is given no previous point to exclude.
    EXPECT_EQ(picked, (std::set<RoadPoint*>{c[0], c[2]}));
}

TEST_F(RoutingTest, TheNearestSidewalkPointIsSoughtInThePositionsOwnSectorOnly) {
    // The default grid: sector 0 spans x and z from -500 to -400, sector 1 x from -400 to -300.
    RoadGraph walks;
    std::vector<RoadPoint*> points = {&walks.Add({-480, 0, -450}), &walks.Add({-420, 0, -450}),
                                      &walks.Add({-420, 0, -440}), &walks.Add({-398, 0, -450})};
    RoadNetwork sidewalks = RoadNetwork::FromText(WriteRoadMap(points), "sidewalks", SectorGrid{});
    // The pointers are copied before the network is moved into the manager. The comparisons below
    // rely on the points keeping their addresses through that move.
    const std::vector<RoadPoint*> read = sidewalks.Points();
    manager->SetRoadPoints(RoadNetwork{}, std::move(sidewalks));
    // The point at -398 is 3 away but in sector 1; the one at -420 is 19 away and wins because it
    // shares sector 0.
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-401, 0, -450}), read[1]) << "not the nearer one next door";
    // Both candidates are 5 away, so a later point must be strictly nearer to replace an earlier
    // one.
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-420, 0, -445}), read[1]) << "the first of two at one distance";
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-470, 0, -460}), read[0]);
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-450, 0, -350}), nullptr) << "a sector without sidewalk points";
}

}  // namespace
