/*
 * Checks the text form of a road map and the network built from it. WriteRoadMap turns linked
 * points into nested JSON with identifiers and references, and ReadRoadMap rebuilds the same graph
 * or returns a reason and no points. The first tests send graphs through both directions, the next
 * feeds the reader faulty texts. The last ones pass text to RoadNetwork::FromText, which logs a
 * refusal and otherwise sorts the points into sectors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "RoadGraphFixture.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/RoadNetwork.h"
#include "game/runtime/sectors/SectorGrid.h"

using namespace game;

namespace {

// Stands for "no limit": a point whose text gives no SpeedLimit reads back with this value.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// A ring has links back into points that are still being written, so it exercises references to
// enclosing points as well as to finished ones.
TEST(RoadMapText, ARingReadsBackAsTheSameThreePoints) {
    testing_support::RoadGraph g;
    RoadPoint& a = g.Add({0, 0, 0}, 2);
    RoadPoint& b = g.Add({10, 0, 0});
    RoadPoint& c = g.Add({10, 0, 10});
    // The order of these calls fixes the order of the links, and with it the expected text: a
    // links to b then c, b to a then c, c to b then a.
    testing_support::RoadGraph::Link(a, b, 1.5f, 1.5f);
    testing_support::RoadGraph::Link(b, c);
    testing_support::RoadGraph::Link(c, a);
    a.SpeedLimit = 60.f;
    const std::string text = WriteRoadMap(std::vector<RoadPoint*>{&a, &b, &c});

    // Depth first: B and C are written inside A's links, each later meeting is a reference.
    EXPECT_EQ(text,
              R"({"$content":[{"$id":"0","setAutoPoints":false,"trafficPoints":false,"Point":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("RoadLinks":[{"Link":{"$id":"1","setAutoPoints":false,"trafficPoints":false,"Point":{"x":10.0,"y":0.0,"z":0.0},)"
              R"("RoadLinks":[{"Link":{"$ref":"0"},"SpacerLineWidth":1.5},{"Link":{"$id":"2","setAutoPoints":false,)"
              R"("trafficPoints":false,"Point":{"x":10.0,"y":0.0,"z":10.0},"RoadLinks":[{"Link":{"$ref":"1"},)"
              R"("SpacerLineWidth":0.0},{"Link":{"$ref":"0"},"SpacerLineWidth":0.0}],"LineCount":1,)"
              R"("SpeedLimit":3.4028234663852886E+38},"SpacerLineWidth":0.0}],"LineCount":1,"SpeedLimit":3.4028234663852886E+38},)"
              R"("SpacerLineWidth":1.5},{"Link":{"$ref":"2"},"SpacerLineWidth":0.0}],"LineCount":2,"SpeedLimit":60.0},)"
              R"({"$ref":"1"},{"$ref":"2"}],"$type":"Game.Traffic.RoadPoint[]"})");

    // Identifiers are resolved while reading: "1" and "2" at the end of the content name points
    // already built inside the first one, so the list gets those pointers and no copies.
    RoadMapContent read = ReadRoadMap(text);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.points.size(), 3u);
    EXPECT_EQ(read.storage.size(), 3u) << "no point is read twice";
    const RoadPoint* ra = read.points[0];
    const RoadPoint* rb = read.points[1];
    const RoadPoint* rc = read.points[2];
    // A set drops duplicates, so three entries prove that the list holds three different points.
    EXPECT_EQ(std::set<const RoadPoint*>({ra, rb, rc}).size(), 3u);
    ASSERT_EQ(ra->RoadLinks.size(), 2u);
    ASSERT_EQ(rb->RoadLinks.size(), 2u);
    ASSERT_EQ(rc->RoadLinks.size(), 2u);
    EXPECT_EQ(ra->RoadLinks[0].Link, rb);
    EXPECT_EQ(ra->RoadLinks[1].Link, rc);
    EXPECT_EQ(rb->RoadLinks[0].Link, ra) << "the reference back into the enclosing point is that point";
    EXPECT_EQ(rc->RoadLinks[1].Link, ra);
    EXPECT_EQ(rb->RoadLinks[1].Link, rc);
    EXPECT_FLOAT_EQ(ra->RoadLinks[0].SpacerLineWidth, 1.5f);
    EXPECT_EQ(ra->LineCount, 2);
    EXPECT_EQ(ra->SpeedLimit, 60.f);
    EXPECT_EQ(rb->SpeedLimit, kFloatMax);
    EXPECT_EQ(rc->Point, glm::vec3(10, 0, 10));
    // This holds because link order is kept and identifiers are numbered in the order points are
    // first met. A reader that reordered links would change both the nesting and the numbers.
    EXPECT_EQ(WriteRoadMap(read.points), text) << "written again, the text is the same";
}

// Here "$type" stands before "$content", the reverse of what the writer produces, so the reader
// must not depend on member order.
TEST(RoadMapText, ThePlainFloatMaximumAndUnknownMembersRead) {
    // The limit as a shorter text rounds to the float maximum; members the reader does not
    // know are skipped whatever they hold; a point met only once has no "$id".
    const RoadMapContent read = ReadRoadMap(
        R"({"$type":"Game.Traffic.RoadPoint[]","$content":[{"Point":{"x":1,"y":2,"z":3,"w":[{}]},"Tag":{"a":[1,{"b":null}]},)"
        R"("RoadLinks":[],"LineCount":3,"SpeedLimit":3.4028235e38},{},{"$type":"Game.Traffic.RoadPoint","RoadLinks":null}]})");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.points.size(), 3u);
    EXPECT_EQ(read.points[0]->Point, glm::vec3(1, 2, 3));
    EXPECT_EQ(read.points[0]->LineCount, 3);
    // As a double, 3.4028235e38 lies slightly above the float maximum, yet it must round down to
    // it. A plain greater-than check before the conversion would refuse it, while 1e39 is truly
    // out of range.
    EXPECT_EQ(read.points[0]->SpeedLimit, kFloatMax);
    EXPECT_EQ(read.points[1]->LineCount, 0) << "an empty object is a point with the defaults";
    EXPECT_EQ(read.points[1]->SpeedLimit, kFloatMax);
    // A null list of links counts as an empty one; a null "Link" inside a link is an error
    // instead.
    EXPECT_TRUE(read.points[2]->RoadLinks.empty());
}

// Each point is written inside the link of the one before, adding three levels (array, link,
// point), so 20000 points nest about 60000 deep. Code that recursed once per level would need
// stack space in proportion and could overflow.
TEST(RoadMapText, ALongChainNestsDeepAndStillReadsBack) {
    testing_support::RoadGraph g;
    std::vector<RoadPoint*> chain;
    for (int i = 0; i < 20000; ++i) {
        chain.push_back(&g.Add({float(i), 0, 0}));
        // The first point has no predecessor, and without this test the index would be -1.
        if (i) testing_support::RoadGraph::Link(*chain[size_t(i - 1)], *chain.back());
    }
    const RoadMapContent read = ReadRoadMap(WriteRoadMap(chain));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.points.size(), chain.size());
    // The last point's one link leads back to its predecessor, which still encloses it in the
    // text, so this reference is resolved at the greatest depth.
    EXPECT_EQ(read.points.back()->RoadLinks[0].Link, read.points[read.points.size() - 2]);
    EXPECT_EQ(read.points.back()->Point.x, 19999.f);
}

// Every text that is no road map is refused whole, with its reason.
TEST(RoadMapText, WhatIsNoRoadMapIsRefusedWithItsReason) {
    // Each row pairs a text with a fragment of the expected message. The rows cover bad references
    // and identifiers, wrong outer types, wrong element types and numbers out of range: 4294967296
    // is 2^32, beyond 32 bits, and 2.5 is not whole.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"$content":[{"$id":"0","RoadLinks":[{"Link":{"$ref":"7"}}]}],"$type":"Game.Traffic.RoadPoint[]"})",
         R"(the "$ref" "7" names no point read before it)"},
        {R"({"$content":[],"$type":"Game.Traffic.RoadLink[]"})", R"(the text is a "Game.Traffic.RoadLink[]")"},
        {R"({"$content":[]})", "names no \"$type\""},
        {R"({"$type":"Game.Traffic.RoadPoint[]"})", "no \"$content\""},
        {R"({"$content":{"a":1},"$type":"Game.Traffic.RoadPoint[]"})", "an object where the array of road points belongs"},
        {R"([{"Point":{"x":1}}])", "a bare array"},
        {R"(42)", "a plain value"},
        {R"({"$content":[null],"$type":"Game.Traffic.RoadPoint[]"})", "an element that is no point"},
        {R"({"$content":[5],"$type":"Game.Traffic.RoadPoint[]"})", "a number where a road point belongs"},
        {R"({"$content":[{"RoadLinks":[{"Link":null}]}],"$type":"Game.Traffic.RoadPoint[]"})", "a link to no point"},
        {R"({"$content":[{"RoadLinks":[{"SpacerLineWidth":1}]}],"$type":"Game.Traffic.RoadPoint[]"})", "a link to no point"},
        {R"({"$content":[{"RoadLinks":[7]}],"$type":"Game.Traffic.RoadPoint[]"})", "a number where a link belongs"},
        {R"({"$content":[{"$id":"1"},{"$id":"1"}],"$type":"Game.Traffic.RoadPoint[]"})", R"(the "$id" "1" is given twice)"},
        {R"({"$content":[{"LineCount":1,"$ref":"0"}],"$type":"Game.Traffic.RoadPoint[]"})", "beside the members"},
        {R"({"$content":[{"$ref":0}],"$type":"Game.Traffic.RoadPoint[]"})", "where an identifier string belongs"},
        {R"({"$content":[{"LineCount":2.5}],"$type":"Game.Traffic.RoadPoint[]"})", "no 32-bit whole number"},
        {R"({"$content":[{"LineCount":4294967296}],"$type":"Game.Traffic.RoadPoint[]"})", "no 32-bit whole number"},
        {R"({"$content":[{"Point":{"x":1e39}}],"$type":"Game.Traffic.RoadPoint[]"})", "outside float range"},
        {R"({"$content":[{"Point":[1,2,3]}],"$type":"Game.Traffic.RoadPoint[]"})", "where a position {x, y, z} belongs"},
        {R"({"$content":[{"LineCount":1,"LineCount":2}],"$type":"Game.Traffic.RoadPoint[]"})", "given twice"},
        {R"({"$content":[{"$type":"Game.Traffic.RoadLink"}],"$type":"Game.Traffic.RoadPoint[]"})", "where a road point belongs"},
        {R"({"$content":[{"Point":{"x":1}],"$type":"Game.Traffic.RoadPoint[]"})", "malformed JSON"},
        {"", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RoadMapContent read = ReadRoadMap(c.text);
        // Searching for a fragment leaves the rest of the message free to change, for instance the
        // position it reports.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        // Points read before the fault are dropped too: in the row that repeats "$id" "1", the
        // first element is valid by itself.
        EXPECT_TRUE(read.points.empty());
        EXPECT_TRUE(read.storage.empty());
    }
}

TEST(RoadNetwork, ARefusedRoadMapIsLoggedAndLeavesTheNetworkEmpty) {
    engine::Log::SetQuiet(true);
    // The capture has to exist before FromText runs, since the error is logged during that call.
    // It receives messages even though the log is set to quiet.
    engine::LogCapture log;
    const RoadNetwork network = RoadNetwork::FromText(
        R"({"$content":[{"$id":"0","RoadLinks":[{"Link":{"$ref":"3"}}]}],"$type":"Game.Traffic.RoadPoint[]"})",
        "SerializedMapForVehicle", SectorGrid{});
    // A refusal gives a usable, empty network, so callers can go on without points.
    EXPECT_TRUE(network.Empty());
    EXPECT_TRUE(network.BySector().empty());
    // The message names the map, the index of the top-level point being read and the reader's own
    // reason.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             R"(Traffic: the road map SerializedMapForVehicle cannot be read (road point 0: the "$ref" "3")"));
}

TEST(RoadNetwork, PointsAreListedInOrderAndBySector) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    testing_support::RoadGraph g;
    // The default grid: 10 by 10 sectors of 100, centred on the origin; sector = x + 10 z.
    const auto chain = g.Chain({{-450, 0, -450}, {-440, 0, -450}, {-350, 0, -450}, {650, 0, 0}});
    const RoadNetwork network = RoadNetwork::FromText(WriteRoadMap(chain), "SerializedMapForPedestrian", SectorGrid{});
    ASSERT_EQ(network.Points().size(), 4u);
    EXPECT_EQ(network.Points()[2]->Point, glm::vec3(-350, 0, -450));
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(network.InSector(0), nullptr);
    EXPECT_EQ(*network.InSector(0), (std::vector<RoadPoint*>{network.Points()[0], network.Points()[1]}));
    ASSERT_NE(network.InSector(1), nullptr);
    EXPECT_EQ(network.InSector(1)->size(), 1u);
    // The formula alone would give 11 + 10 × 5 = 61, a real sector elsewhere in the grid, so each
    // axis has to be checked before the two are combined.
    ASSERT_NE(network.InSector(RoadNetwork::OutsideSector), nullptr) << "a point beyond the grid goes to sector -1";
    EXPECT_EQ(network.InSector(RoadNetwork::OutsideSector)->front(), network.Points()[3]);
    // Sector 55 lies inside the grid but holds no points, and such a sector yields null, not an
    // empty list. Callers must test for it.
    EXPECT_EQ(network.InSector(55), nullptr);
}

}  // namespace
