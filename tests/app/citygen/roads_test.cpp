// The road map preprocessor (repair, depth-first points, subdivision) and the demo city's two
// road maps as the game meets them: lanes on the streets, sidewalks on the pavements and
// crosswalks, every street reachable from every other and every block's pavement on foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "citygen/scene/CityFiles.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/roads/CityRoads.h"
#include "citygen/roads/CityRoadsPreprocessor.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/Constants.h"
#include "game/runtime/sectors/SectorManager.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace citygen;
using game::RoadPoint;
using citygen::Rect;

// The speed limit read back for a node whose SpeedLimit was never set. It is compared for exact
// equality, so writing and reading the map must not round it.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Sends the nodes through the preprocessor and reads its output straight back with the game's own
// reader, so the tests check what the game would load. The two point counts must agree, which
// catches points lost in between. Nothing is repaired here: a test that wants repaired links calls
// CureNodes first. The checks are EXPECT because gtest's ASSERT cannot be used in a function that
// returns a value.
game::RoadMapContent Build(const std::vector<Node*>& nodes) {
    RoadMapPreprocessor pp;
    const game::RoadMapContent read = game::ReadRoadMap(pp.PrebuildRoadPoints(nodes));
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.points.size(), pp.Points().size());
    return read;
}

// 120 m is cut into three pieces of 40 m. The two ends come first among the points and the new
// ones follow in order from A, which is why p1 and p2 are at indices 2 and 3.
TEST(RoadMapPreprocessor, ALongConnectionIsDividedOnceIntoEqualPieces) {
    NodeGraph g;
    Node& a = g.Add("A", {0, 0, 0}, 2);
    Node& b = g.Add("B", {120, 0, 0}, 1);
    a.SpeedLimit = 40.f;
    NodeGraph::Connect(a, b, 1.f);
    NodeGraph::Connect(b, a, 3.f);
    const game::RoadMapContent read = Build(g.Array());
    ASSERT_EQ(read.points.size(), 4u);
    const RoadPoint& ra = *read.points[0];
    const RoadPoint& rb = *read.points[1];
    const RoadPoint& p1 = *read.points[2];
    const RoadPoint& p2 = *read.points[3];
    EXPECT_EQ(ra.Point, glm::vec3(0, 0, 0));
    EXPECT_EQ(rb.Point, glm::vec3(120, 0, 0));
    EXPECT_EQ(p1.Point, glm::vec3(40, 0, 0));
    EXPECT_EQ(p2.Point, glm::vec3(80, 0, 0));
    EXPECT_EQ(ra.SpeedLimit, 40.f);
    EXPECT_EQ(rb.SpeedLimit, kFloatMax) << "a node's infinite limit is the float maximum";
    // A → p1 → p2 → B and back, every piece with the mean width of the two ends.
    ASSERT_EQ(ra.RoadLinks.size(), 1u);
    ASSERT_EQ(p1.RoadLinks.size(), 2u);
    ASSERT_EQ(p2.RoadLinks.size(), 2u);
    ASSERT_EQ(rb.RoadLinks.size(), 1u);
    // On a dividing point, link 0 leads back towards A and link 1 on towards B. The next test
    // relies on link 0 being the way back when it measures the pieces.
    EXPECT_EQ(ra.RoadLinks[0].Link, &p1);
    EXPECT_EQ(p1.RoadLinks[0].Link, &ra);
    EXPECT_EQ(p1.RoadLinks[1].Link, &p2);
    EXPECT_EQ(p2.RoadLinks[0].Link, &p1);
    EXPECT_EQ(p2.RoadLinks[1].Link, &rb);
    EXPECT_EQ(rb.RoadLinks[0].Link, &p2);
    // Six one-way links in all. The widths were 1 from A to B and 3 from B to A, so each piece
    // gets (1 + 3) / 2 = 2 in both directions.
    for (const RoadPoint* p : read.points)
        for (const game::RoadLink& l : p->RoadLinks) EXPECT_FLOAT_EQ(l.SpacerLineWidth, 2.f);
    // A has 2 lanes and B has 1, so a count of 2 shows which end it was taken from. A's limit of
    // 40 must not spread to the new points.
    for (const RoadPoint* p : {&p1, &p2}) {
        EXPECT_EQ(p->LineCount, 2) << "the lanes of the end divided from";
        EXPECT_EQ(p->SpeedLimit, kFloatMax) << "no limit of either end";
    }
}

// The point counts include both ends, so there is one piece fewer than points. A length over 50 m
// gets one piece more than the whole fifties in it: 60 m gives 2 pieces of 30 m, and 100 m gives 3
// of about 33.3 m rather than 2 of 50 m. Exactly 50 m is not divided.
TEST(RoadMapPreprocessor, FiftyMetresStayWholeAndALittleMoreIsHalved) {
    const struct {
        float length;
        size_t points;
    } cases[] = {{50.f, 2}, {50.01f, 3}, {60.f, 3}, {100.f, 4}, {150.01f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        NodeGraph g;
        Node& a = g.Add("A", {0, 0, 0}, 1);
        Node& b = g.Add("B", {0, 0, c.length}, 1);
        NodeGraph::Connect(a, b);
        NodeGraph::Connect(b, a);
        const game::RoadMapContent read = Build(g.Array());
        ASSERT_EQ(read.points.size(), c.points);
        const float piece = c.length / float(c.points - 1);
        // The shortest divided piece comes just past the limit: 50.01 / 2 = 25.005 m, still over
        // 25. An undivided connection has only to be longer than nothing.
        EXPECT_GT(piece, c.points > 2 ? 25.f : 0.f);
        EXPECT_LE(piece, 50.f);
        // Starts at 2 because the first two points are the ends themselves. Each dividing point is
        // measured to the one before it through link 0; with only two points the loop does not
        // run.
        for (size_t k = 2; k < read.points.size(); ++k)
            EXPECT_NEAR(glm::distance(read.points[k]->Point, read.points[k]->RoadLinks[0].Link->Point), piece, 1e-3f);
    }
}

TEST(RoadMapPreprocessor, TheRepairMakesEveryLinkTwoWayAndDropsEmptyAndSelfLinks) {
    NodeGraph g;
    Node& a = g.Add("A", {0, 0, 0}, 1);
    Node& b = g.Add("B", {10, 0, 0}, 1);
    Node& c = g.Add("C", {0, 0, 10}, 1);
    Node& lone = g.Add("Lone", {30, 0, 0}, 1);
    NodeGraph::Connect(a, b, 1.5f);
    // Pushed by hand, as Connect takes two real nodes and cannot make an empty link. The empty
    // link and the self link stand between the links to B and C, so dropping them must also close
    // the gap.
    a.NodeLinks.push_back({nullptr, 1.f});
    NodeGraph::Connect(a, a);
    NodeGraph::Connect(a, c);
    NodeGraph::Connect(c, a, 0.5f);  // already both ways: kept as it is
    RoadMapPreprocessor::CureNodes(g.Array());
    EXPECT_EQ(a.GetLinkedNodesList(), (std::vector<Node*>{&b, &c}));
    EXPECT_EQ(b.GetLinkedNodesList(), (std::vector<Node*>{&a}));
    // The missing way back is added with the width of the link it mirrors, 1.5. C's own link back
    // already existed, so it keeps its 0.5 instead of taking the width of A's link.
    EXPECT_FLOAT_EQ(b.GetSpaceLineWidthToNode(&a), 1.5f);
    EXPECT_EQ(c.GetLinkedNodesList(), (std::vector<Node*>{&a}));
    EXPECT_FLOAT_EQ(c.GetSpaceLineWidthToNode(&a), 0.5f);
    EXPECT_TRUE(lone.NodeLinks.empty());
    // A's links were B, empty, A, C and are now B, C, so C has moved to index 1. Comparing
    // addresses shows that FindLink points into the node's own list and not at a copy.
    EXPECT_EQ(NodeHelper::FindLink(a.NodeLinks, &c), &a.NodeLinks[1]);

    // A node without links makes no point.
    const game::RoadMapContent read = Build(g.Array());
    // Four nodes less the lone one. The connections are 10 m long, so no dividing points add to
    // the count.
    EXPECT_EQ(read.points.size(), 3u);
}

TEST(RoadMapPreprocessor, ALinkToANodeThatMakesNoPointIsLeftOut) {
    // Unrepaired, B has no link of its own and so no point: A's link to it would lead nowhere.
    NodeGraph g;
    Node& a = g.Add("A", {0, 0, 0}, 1);
    Node& b = g.Add("B", {10, 0, 0}, 1);
    Node& c = g.Add("C", {0, 0, 10}, 1);
    NodeGraph::Connect(a, b);
    NodeGraph::Connect(a, c);
    NodeGraph::Connect(c, a);
    const game::RoadMapContent read = Build(g.Array());
    ASSERT_EQ(read.points.size(), 2u);
    // A was given two links, and only the one to C survives. With B gone, C takes the second place
    // among the points.
    ASSERT_EQ(read.points[0]->RoadLinks.size(), 1u);
    EXPECT_EQ(read.points[0]->RoadLinks[0].Link, read.points[1]);
}

// The committed city with its physics, and the scene's traffic manager reading both road maps.
class DemoRoadMaps : public ::testing::Test {
protected:
    // The order matters: the preferences open inside the persistent path, so that is set first,
    // and physics is installed before the scene is loaded into the world. The road maps are read
    // last, from the scene's own manager. A failed ASSERT here makes gtest skip the test body, so
    // the tests use manager without checking it.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Files::SetPersistentDataPath(testing_support::MakeTempFolder("road-maps"));
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game));
        if (engine::PhysicsWorld* p = engine::PhysicsWorld::Of(*world)) p->SyncTransforms();
        const int terrainLayer = engine::Layers::NameToLayer("Terrain");
        // Keeps only solid, active ground: a trigger or a switched-off object is nothing to stand
        // on. The pointers belong to the world and are invalid once it is reset.
        for (engine::Collider* c : world->FindObjectsOfType<engine::Collider>())
            if (c->Owner().Layer() == terrainLayer && c->Owner().ActiveInHierarchy() && !c->IsTrigger()) terrain.push_back(c);
        engine::SceneObject* managerObject = world->Find("TrafficManager");
        ASSERT_NE(managerObject, nullptr);
        manager = managerObject->GetComponent<game::TrafficManager>();
        ASSERT_NE(manager, nullptr);
        manager->LoadRoadPoints();
    }
    // The world goes first, so its objects still find the preferences open while they are being
    // destroyed.
    void TearDown() override {
        world.reset();
        engine::Preferences().Close();
    }

    // The terrain straight below a point, highest first: the objects' names and top heights.
    // The city's terrain is boxes square to the axes, so their bounds are their shapes. (The
    // physics' ray casts are not used: against boxes hundreds of metres long they miss or
    // come out centimetres off.)
    std::vector<std::pair<std::string, float>> Under(const glm::vec3& p) const {
        std::vector<std::pair<std::string, float>> out;
        for (const engine::Collider* c : terrain) {
            const engine::Bounds b = c->Bounds();
            // The edges count as inside, so a point on the seam of two boxes finds both. A box
            // counts if its underside is less than 1 m above the point: at height 0, one from 0.5
            // to 3 is reported with top 3, while one starting at 1.2 is overhead and ignored.
            if (p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z && b.min().y < p.y + 1.f)
                out.push_back({c->Owner().Name(), b.max().y});
        }
        std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
        return out;
    }
    std::string GroundUnder(const glm::vec3& p) const {
        const auto under = Under(p);
        // The word for no ground matches neither a pavement nor a crosswalk, so such a point fails
        // those checks and the failure message still says why.
        return under.empty() ? "nothing" : under.front().first;
    }
    // A roadway below, and nothing higher than a crosswalk's paint on it.
    bool OnStreet(const glm::vec3& p) const {
        const auto under = Under(p);
        // The highest top decides whether something covers the road; the whole list is then
        // searched for the roadway, because crosswalk paint may lie above it. A top at 0.03 over a
        // street at 0 passes, one at 0.15 over the same street does not.
        if (under.empty() || under.front().second > 0.05f) return false;
        return std::any_of(under.begin(), under.end(),
                           [](const auto& h) { return StartsWith(h.first, "Street ") && std::abs(h.second) < 0.02f; });
    }
    // The topmost terrain below is a pavement or a crosswalk.
    bool OnFoot(const glm::vec3& p) const {
        const std::string top = GroundUnder(p);
        return top == "Pavement" || StartsWith(top, "Crosswalk ");
    }
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // string is never scanned.
    static bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

    // The points reached from the first one along the links, or against them.
    static std::set<const RoadPoint*> Reached(const game::RoadNetwork& network, bool backwards) {
        // Lists the neighbours of each point, with every link turned round when backwards is set,
        // so one search serves both directions.
        std::map<const RoadPoint*, std::vector<const RoadPoint*>> next;
        for (const RoadPoint* p : network.Points())
            for (const game::RoadLink& l : p->RoadLinks) {
                if (backwards) next[l.Link].push_back(p);
                else next[p].push_back(l.Link);
            }
        // The network must not be empty, since front() needs a point; both tests assert a minimum
        // size before calling this.
        std::set<const RoadPoint*> reached{network.Points().front()};
        std::vector<const RoadPoint*> todo{network.Points().front()};
        while (!todo.empty()) {
            const RoadPoint* p = todo.back();
            todo.pop_back();
            // A point is queued only when it is first inserted, so the two-way links cannot make
            // the search run forever.
            for (const RoadPoint* q : next[p])
                if (reached.insert(q).second) todo.push_back(q);
        }
        return reached;
    }

    // Planned from the default seed and compared with the loaded scene, so the scene's streets and
    // blocks must come from the same plan.
    const CityPlan plan = PlanCity(kDefaultSeed);
    std::vector<const engine::Collider*> terrain;
    // Created with the fixture, before SetUp runs, so the tests' error counts include errors
    // logged while the scene and the road maps load.
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
    game::TrafficManager* manager = nullptr;
};

TEST_F(DemoRoadMaps, LanesLieOnTheStreetsAndEveryStreetLeadsToEveryOther) {
    const game::RoadNetwork& roads = manager->RoadPoints();
    ASSERT_GT(roads.Points().size(), 300u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    std::set<const Street*> streets;
    for (const RoadPoint* p : roads.Points()) {
        EXPECT_TRUE(OnStreet(p->Point)) << GroundUnder(p->Point) << " under the road point at " << p->Point.x << ", " << p->Point.z;
        // A point at a crossing lies on two streets and counts for both.
        for (const Street& s : plan.streets) {
            const Rect r = s.Surface();
            if (p->Point.x >= r.minX && p->Point.x <= r.maxX && p->Point.z >= r.minZ && p->Point.z <= r.maxZ) streets.insert(&s);
        }
        EXPECT_GE(roads.BySector().count(game::SectorManager::Instance().GetSector(p->Point)), 1u);
        // Every lane a driver may take from here, both ends on a street.
        for (const game::RoadLink& l : p->RoadLinks) {
            EXPECT_LE(glm::distance(p->Point, l.Link->Point), game::TrafficManager::NodesMaxDistance);
            // Lanes are numbered from 1, and their number is that of the point driven to, not of
            // the one left.
            for (int32_t line = 1; line <= l.Link->LineCount; ++line) {
                glm::vec3 start, end;
                manager->CalcTargetPoint(*p, *l.Link, line, start, end);
                EXPECT_TRUE(OnStreet(start)) << "lane " << line << " from " << p->Point.x << ", " << p->Point.z;
                EXPECT_TRUE(OnStreet(end)) << "lane " << line << " to " << l.Link->Point.x << ", " << l.Link->Point.z;
            }
        }
    }
    EXPECT_EQ(streets.size(), size_t(2 * kStreetLines)) << "every street has lanes";
    // Every point can be reached from the first, and the first from every point, so any point
    // leads to any other by way of it.
    EXPECT_EQ(Reached(roads, false).size(), roads.Points().size());
    EXPECT_EQ(Reached(roads, true).size(), roads.Points().size());
}

TEST_F(DemoRoadMaps, SidewalksLieOnPavementsAndCrosswalksAndReachEveryBlock) {
    const game::RoadNetwork& walks = manager->SidewalkPoints();
    ASSERT_GT(walks.Points().size(), 1000u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const RoadPoint* p : walks.Points()) {
        EXPECT_EQ(GroundUnder(p->Point), "Pavement") << p->Point.x << ", " << p->Point.z;
        for (const game::RoadLink& l : p->RoadLinks)
            for (int32_t line = 1; line <= l.Link->LineCount; ++line) {
                glm::vec3 start, end;
                manager->CalcTargetSidewalkPoint(*p, *l.Link, line, start, end);
                EXPECT_TRUE(OnFoot(start)) << GroundUnder(start);
                EXPECT_TRUE(OnFoot(end)) << GroundUnder(end);
                // Both ends can lie on pavements while the link between them crosses a bare
                // roadway; the middle shows whether a crosswalk is there.
                EXPECT_TRUE(OnFoot((start + end) / 2.f)) << "halfway from " << p->Point.x << ", " << p->Point.z;
            }
    }
    const std::set<const RoadPoint*> reached = Reached(walks, false);
    EXPECT_EQ(reached.size(), walks.Points().size());
    for (const Block& b : plan.blocks) {
        const bool onIt = std::any_of(reached.begin(), reached.end(), [&](const RoadPoint* p) {
            return p->Point.x >= b.rect.minX && p->Point.x <= b.rect.maxX && p->Point.z >= b.rect.minZ && p->Point.z <= b.rect.maxZ;
        });
        EXPECT_TRUE(onIt) << b.name;
    }
    // The pedestrians' nearest point: one on the hero's own block.
    const Place& spawn = plan.places.front();
    const RoadPoint* nearest = manager->FindClosestPedestrianPoint({float(spawn.position.x), 0.2f, float(spawn.position.z)});
    ASSERT_NE(nearest, nullptr);
    EXPECT_LT(glm::distance(nearest->Point, glm::vec3(float(spawn.position.x), 0.2f, float(spawn.position.z))), 50.f);
}

}  // namespace
