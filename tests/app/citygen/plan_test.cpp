// The generator's rules, for several seeds: everything inside the city's square, each block in
// one sector, buildings on their lots with their doors on the pavement, the special blocks
// present once each; the same seed gives the same files and another seed another city.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "citygen/CityFiles.h"
#include "citygen/CityPlan.h"

namespace {

using namespace citygen;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
}

// Within a centimetre: the plan keeps its coordinates to the centimetre.
bool Inside(const Rect& outer, const Rect& r) {
    constexpr double cm = 0.01;
    return r.minX >= outer.minX - cm && r.maxX <= outer.maxX + cm && r.minZ >= outer.minZ - cm && r.maxZ <= outer.maxZ + cm;
}

bool Inside(const Rect& r, const Vec& p) { return p.x >= r.minX && p.x <= r.maxX && p.z >= r.minZ && p.z <= r.maxZ; }

Rect Footprint(const Box& b) {
    return {b.centre.x - b.size.x / 2, b.centre.z - b.size.z / 2, b.centre.x + b.size.x / 2, b.centre.z + b.size.z / 2};
}

int SectorOf(double v) { return int(std::floor((v + kHalfSize) / 100.0)); }

class CityPlanRules : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CityPlanRules, BlocksStreetsAndBuildingsKeepTheirPlaces) {
    const CityPlan plan = PlanCity(GetParam());
    const Rect city{-kHalfSize, -kHalfSize, kHalfSize, kHalfSize};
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
            EXPECT_NEAR(bd.box.centre.y - bd.box.size.y / 2, kCurbHeight, 1e-6) << "it stands on the pavement";
            EXPECT_GE(bd.box.size.y, 6);
            for (size_t k = i + 1; k < b.buildings.size(); ++k)
                EXPECT_FALSE(Overlaps(Footprint(bd.box), Footprint(b.buildings[k].box))) << b.buildings[k].name;
            EXPECT_TRUE(Inside(b.rect, bd.door));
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
        for (const Block& b : plan.blocks) ends += Inside(b.rect, c.from) + Inside(b.rect, c.to);
        EXPECT_EQ(ends, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CityPlanRules, ::testing::Values(kDefaultSeed, 2u, 3u, 4242u, 0xFFFFFFFFu));

TEST(CityFiles, TheSameSeedGivesTheSameFilesAndAnotherSeedAnotherCity) {
    const auto a = CityFiles(kDefaultSeed), again = CityFiles(kDefaultSeed), other = CityFiles(kDefaultSeed + 1);
    ASSERT_EQ(a.size(), again.size());
    ASSERT_EQ(a.size(), other.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].path);
        EXPECT_EQ(a[i].path, again[i].path);
        EXPECT_EQ(a[i].text, again[i].text);
        EXPECT_EQ(a[i].path, other[i].path) << "another seed writes the same set of files";
        if (a[i].path == "Scenes/Game.json" || a[i].path == "City/Places.json") {
            EXPECT_NE(a[i].text, other[i].text);
        }
    }
}

}  // namespace
