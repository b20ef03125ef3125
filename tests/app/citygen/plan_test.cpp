// The generator's rules, for several seeds: everything inside the city's square, each block in
// one sector, buildings on their lots with their doors on the pavement, the special blocks
// present once each; the same seed gives the same files and another seed another city.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "citygen/scene/CityFiles.h"
#include "citygen/scene/CityPlan.h"
#include "citygen/scene/CityScene.h"

namespace {

using namespace citygen;
using citygen::Json;
using citygen::Rect;

// The comparisons are strict, so rectangles that only share an edge don't overlap: 0 to 10 and 10
// to 20 are neighbours. Blocks may therefore border directly on a street.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
}

// Within a centimetre: the plan keeps its coordinates to the centimetre.
bool Inside(const Rect& outer, const Rect& r) {
    // With an outer edge at 50, a rectangle reaching 50.005 still counts as inside and one
    // reaching 50.02 doesn't.
    constexpr double cm = 0.01;
    return r.minX >= outer.minX - cm && r.maxX <= outer.maxX + cm && r.minZ >= outer.minZ - cm && r.maxZ <= outer.maxZ + cm;
}

// For points there is no tolerance, and the edges belong to the rectangle.
bool Inside(const Rect& r, const Vec& p) { return p.x >= r.minX && p.x <= r.maxX && p.z >= r.minZ && p.z <= r.maxZ; }

// Uses centre and size alone, in the order minX, minZ, maxX, maxZ; a box's pitch is ignored.
Rect Footprint(const Box& b) {
    return {b.centre.x - b.size.x / 2, b.centre.z - b.size.z / 2, b.centre.x + b.size.x / 2, b.centre.z + b.size.z / 2};
}

// Counts 100 m sectors from the city's low edge: 250 m in from it is sector 2. Rounding down puts
// a point just outside that edge in sector -1 instead of 0.
int SectorOf(double v) { return int(std::floor((v + kHalfSize) / 100.0)); }

class CityPlanRules : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CityPlanRules, BlocksStreetsAndBuildingsKeepTheirPlaces) {
    const CityPlan plan = PlanCity(GetParam());
    const Rect city{-kHalfSize, -kHalfSize, kHalfSize, kHalfSize};
    // Filled across all blocks, so a building's name must be unique in the whole city.
    std::set<std::string> names;
    std::map<BlockKind, int> kinds;
    for (const Block& b : plan.blocks) {
        SCOPED_TRACE(b.name);
        ++kinds[b.kind];
        EXPECT_TRUE(Inside(city, b.rect));
        if (b.kind != BlockKind::Quay) {
            // Stashing by sector keeps a block whole.
            EXPECT_EQ(SectorOf(b.rect.minX), SectorOf(b.rect.maxX - 1e-6));
            EXPECT_EQ(SectorOf(b.rect.minZ), SectorOf(b.rect.maxZ - 1e-6));
        }
        for (const Street& s : plan.streets) EXPECT_FALSE(Overlaps(b.rect, s.Surface())) << s.id;
        const Rect lots = b.rect.Inset(kSidewalkWidth);
        for (size_t i = 0; i < b.buildings.size(); ++i) {
            const Building& bd = b.buildings[i];
            SCOPED_TRACE(bd.name);
            EXPECT_TRUE(names.insert(bd.name).second) << "names are unique";
            EXPECT_TRUE(Inside(lots, Footprint(bd.box))) << "a building leaves the pavement free";
            // Half the height below the centre is the base, so a building 10 m high has its centre
            // 5 m above the kerb height.
            EXPECT_NEAR(bd.box.centre.y - bd.box.size.y / 2, kCurbHeight, 1e-6) << "it stands on the pavement";
            EXPECT_GE(bd.box.size.y, 6);
            for (size_t k = i + 1; k < b.buildings.size(); ++k)
                EXPECT_FALSE(Overlaps(Footprint(bd.box), Footprint(b.buildings[k].box))) << b.buildings[k].name;
            EXPECT_TRUE(Inside(b.rect, bd.door));
            // The loop includes the door's own building, and footprints include their edges, so a
            // door has to stand clear in front of the wall, not on its line.
            for (const Building& other : b.buildings) EXPECT_FALSE(Inside(Footprint(other.box), bd.door)) << other.name;
        }
        if (b.kind == BlockKind::Regular) {
            EXPECT_GE(b.buildings.size(), 4u);
        }
        if (b.kind == BlockKind::Park) {
            EXPECT_FALSE(b.trees.empty());
        }
        if (b.kind == BlockKind::Plaza) {
            ASSERT_EQ(b.terraces.size(), 1u);
            ASSERT_FALSE(b.steps.empty());
            // The last step is taken as the highest, so the plan has to list the steps from the
            // bottom up.
            const Box& top = b.steps.back();
            EXPECT_NEAR(top.centre.y + top.size.y / 2, b.terraces[0].centre.y + b.terraces[0].size.y / 2, 1e-6)
                << "the stairs reach the terrace";
        }
        if (b.kind == BlockKind::Parking) {
            ASSERT_EQ(b.ramps.size(), 1u);
            EXPECT_LT(b.ramps[0].pitch, 0) << "the ramp rises to the north, onto the deck";
            EXPECT_GT(b.ramps[0].pitch, -20);
        }
    }
    // A kind that never occurred reads as 0 from the map and fails the comparison.
    EXPECT_EQ(kinds[BlockKind::Tower], 4);
    EXPECT_EQ(kinds[BlockKind::Park], 2);
    EXPECT_EQ(kinds[BlockKind::Plaza], 1);
    EXPECT_EQ(kinds[BlockKind::Parking], 1);
    EXPECT_EQ(kinds[BlockKind::Quay], 1);

    // Places stand on a pavement.
    for (const Place& p : plan.places) {
        SCOPED_TRACE(p.name);
        bool onPavement = false;
        for (const Block& b : plan.blocks) onPavement = onPavement || Inside(b.rect, p.position);
        EXPECT_TRUE(onPavement);
    }
    // Each crosswalk lies on its road and joins two pavements.
    for (const Crosswalk& c : plan.crosswalks) {
        bool onRoad = false;
        for (const Street& s : plan.streets) onRoad = onRoad || Inside(s.Surface(), c.rect);
        EXPECT_TRUE(onRoad);
        int ends = 0;
        // Each end found on a block adds one, so a crosswalk with one end left on the road gives
        // 1.
        for (const Block& b : plan.blocks) ends += Inside(b.rect, c.from) + Inside(b.rect, c.to);
        EXPECT_EQ(ends, 2);
    }
}

// Everything solid the plan stands up: buildings, terraces, steps, ramps, benches, trees.
std::vector<Box> Solids(const CityPlan& plan) {
    std::vector<Box> out;
    for (const Block& b : plan.blocks) {
        for (const Building& bd : b.buildings) out.push_back(bd.box);
        for (const auto* list : {&b.terraces, &b.steps, &b.ramps, &b.benches}) out.insert(out.end(), list->begin(), list->end());
        // A tree is only a position, so it gets a box 1 m square reaching from 0 to 6 m, whatever
        // its own height.
        for (const Vec& t : b.trees) out.push_back({{t.x, 3, t.z}, {1, 6, 1}});
    }
    return out;
}

// The margin grows the box on every side: one 4 m wide with a margin of 0.3 takes in points up to
// 2.3 m from its centre. Pitch is ignored, so a ramp counts as an upright box.
bool InsideBox(const Box& b, const Vec& p, double margin = 0) {
    return std::abs(p.x - b.centre.x) < b.size.x / 2 + margin && std::abs(p.y - b.centre.y) < b.size.y / 2 + margin &&
           std::abs(p.z - b.centre.z) < b.size.z / 2 + margin;
}

// Yaw is in degrees, 0 looking along +z and 90 along +x; negative metres give a point behind the
// place.
Vec Ahead(const Place& p, double metres, double up) {
    const double yaw = p.yaw * 3.14159265358979323846 / 180.0;
    return {p.position.x + std::sin(yaw) * metres, p.position.y + up, p.position.z + std::cos(yaw) * metres};
}

// The result points into the list, so the document must outlive it; null when no child has the
// name.
const Json* ChildNamed(const Json& list, const std::string& name) {
    for (const Json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// The hero starts in the open: nothing of the start area inside anything solid, the pavement
// free for 10 m ahead of him, the camera's start and its follow position behind him free.
TEST_P(CityPlanRules, TheSpawnAndWhatWaitsByItStandInTheOpen) {
    const CityPlan plan = PlanCity(GetParam());
    const std::vector<Box> solids = Solids(plan);
    const Place* spawn = nullptr;
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = &p;
    ASSERT_NE(spawn, nullptr);
    struct Placed {
        const Place& place;
        double radius;  // how far its body reaches
    };
    const StartArea& a = plan.start;
    // The first entry refers to the very object spawn points at, which lets the address comparison
    // below leave the hero out.
    const Placed placed[] = {{*spawn, 0.4},  {a.car, 2.3},         {a.motorcycle, 1.2},
                             {a.parking, 2.3}, {a.coin, 0.3}, {a.pedestrian, 0.4}, {a.damageMeter, 0.6},
                             {a.bicycle, 1.0}};
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.place.name);
        for (const Box& b : solids) EXPECT_FALSE(InsideBox(b, Ahead(p.place, 0, 1), p.radius));
        EXPECT_LT(std::abs(p.place.position.x), kHalfSize - kWallThickness - p.radius);
        EXPECT_LT(std::abs(p.place.position.z), kHalfSize - kWallThickness - p.radius);
        EXPECT_GT(p.place.position.z, kQuayEdgeZ + p.radius) << "on land";
    }
    // Nothing solid, parked or standing in his way for 10 m.
    for (double d = 0.5; d <= 10; d += 0.5) {
        const Vec at = Ahead(*spawn, d, 1.2);
        for (const Box& b : solids) EXPECT_FALSE(InsideBox(b, at, 0.3)) << d << " m ahead";
        for (const Placed& p : placed) {
            // Only bodies reaching over 1 m count as obstacles: the car, the motorcycle and the
            // parking place. The coin, the pedestrian, the damage meter and the bicycle may stand
            // in his way.
            if (&p.place != spawn && p.radius > 1) {
                EXPECT_GT(std::hypot(at.x - p.place.position.x, at.z - p.place.position.z), p.radius) << p.place.name;
            }
        }
    }
    // The main camera's start and the follow camera's place (2 m behind, at his chest) are free.
    const Json scene = GameScene(plan);
    const Json* cameraRoot = ChildNamed(scene["objects"], "GameCamera");
    ASSERT_NE(cameraRoot, nullptr);
    const Json* camera = ChildNamed((*cameraRoot)["children"], "Main Camera");
    ASSERT_NE(camera, nullptr);
    const Vec start{(*camera)["position"][0], (*camera)["position"][1], (*camera)["position"][2]};
    for (const Vec& eye : {start, Ahead(*spawn, -2, 1.5)})
        for (const Box& b : solids) EXPECT_FALSE(InsideBox(b, eye, 0.2)) << eye.x << ", " << eye.y << ", " << eye.z;
}

// Both rule tests run for each of the five seeds, up to the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Seeds, CityPlanRules, ::testing::Values(kDefaultSeed, 2u, 3u, 4242u, 0xFFFFFFFFu));

TEST(CityFiles, TheSameSeedGivesTheSameFilesAndAnotherSeedAnotherCity) {
    // The repeat runs in the same process, so state left over from the first generation would show
    // up as a difference.
    const auto a = CityFiles(kDefaultSeed), again = CityFiles(kDefaultSeed), other = CityFiles(kDefaultSeed + 1);
    // The sizes must agree before the loop, which indexes all three lists together.
    ASSERT_EQ(a.size(), again.size());
    ASSERT_EQ(a.size(), other.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].path);
        EXPECT_EQ(a[i].path, again[i].path);
        EXPECT_EQ(a[i].text, again[i].text);
        EXPECT_EQ(a[i].path, other[i].path) << "another seed writes the same set of files";
        // Only these two files are required to change with the seed; nothing is demanded of the
        // rest.
        if (a[i].path == "Scenes/Game.json" || a[i].path == "City/Places.json") {
            EXPECT_NE(a[i].text, other[i].text);
        }
    }
}

}  // namespace
