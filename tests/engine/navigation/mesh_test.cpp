// The navigation mesh of a generated street grid: paths, sampling, areas and carving.
#include <gtest/gtest.h>

#include "support/SameNavTiles.h"
#include "StreetGrid.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class NavMeshTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        testing_support::WriteFile(contentDir, "Navigation/Areas.json",
                                   R"({ "areas": [ { "name": "Water", "index": 3, "cost": 1 } ] })");
        // The world reads the areas when it starts; this test's world was made before the file.
        world.reset();
        // The old world is destroyed by the reset first. Assigning alone would construct the new
        // one while the old still lived.
        world = std::make_unique<World>();
    }
    // Builds the grid with extra's triangles added; other contents of extra, such as volumes, are
    // not taken over. The assertion only leaves this helper, so a test carries on after a failed
    // build.
    void BuildGrid(NavMeshGeometry extra = {}) {
        NavMeshGeometry g = grid.Geometry();
        // extra's indices count from its own vertex list, so each corner is looked up there and
        // added as a point. Copied as they are, they would name vertices of the grid.
        for (size_t t = 0; t < extra.TriangleCount(); ++t)
            g.AddTriangle(extra.vertices[size_t(extra.indices[3 * t])], extra.vertices[size_t(extra.indices[3 * t + 1])],
                          extra.vertices[size_t(extra.indices[3 * t + 2])], extra.areas[t]);
        ASSERT_TRUE(NavMesh::Build(g, settings));
    }
    // Gives -1 for a missing or partial path, so a street that is cut off completely fails the
    // "longer way round" checks instead of passing them.
    float PathLength(const glm::vec3& a, const glm::vec3& b, int32_t mask = NavMesh::AllAreas) {
        NavMeshPath path;
        if (!NavMesh::CalculatePath(a, b, mask, path) || path.Status() != NavMeshPathStatus::PathComplete) return -1.f;
        return path.Length();
    }
    // Leaves the carve-only-when-stationary setting at its default, under which a moved barrier is
    // carved only after it has stood still. The world owns the obstacle; the reference is good
    // until its object is destroyed.
    NavMeshObstacle& Barrier(const glm::vec3& at, const glm::vec3& size) {
        SceneObject& o = world->CreateObject("Barrier");
        o.GetTransform().SetPosition(at);
        auto* ob = o.AddComponent<NavMeshObstacle>();
        ob->SetSize(size);
        ob->SetCarving(true);
        return *ob;
    }

    street_grid::Grid grid;
    NavMeshBuildSettings settings{.agentRadius = 0.5f, .cellSize = 0.3f, .tileSize = 48};
};

TEST_F(NavMeshTest, PathsKeepToTheStreets) {
    BuildGrid();
    // Two steps one way and three the other: 5 steps by street against about 3.6 in a straight
    // line. A path may cut corners within the street width, so the length check below asks for
    // only 5 m more than the straight line.
    const glm::vec3 from = grid.Crossing(0, 0), to = grid.Crossing(2, 3);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.Corners().size(), 2u);
    EXPECT_NEAR(glm::distance(path.Corners().front(), from), 0.f, 0.3f);
    EXPECT_NEAR(glm::distance(path.Corners().back(), to), 0.f, 0.3f);
    // Around the blocks, not through them: at least the street distance, and no corner or
    // segment midpoint inside a block.
    EXPECT_GT(path.Length(), glm::distance(from, to) + 5.f);
    for (size_t i = 0; i < path.Corners().size(); ++i) {
        EXPECT_FALSE(grid.InBlock(path.Corners()[i], 0.2f)) << "corner " << i;
        // A segment can cross a block with both its ends in the street; its midpoint catches that.
        if (i > 0) {
            EXPECT_FALSE(grid.InBlock((path.Corners()[i] + path.Corners()[i - 1]) * 0.5f, 0.2f));
        }
    }
    // The same way back is as long.
    EXPECT_NEAR(PathLength(to, from), path.Length(), 0.5f);
}

TEST_F(NavMeshTest, SamplingFindsTheNearestStreetPoint) {
    BuildGrid();
    const float step = grid.block + grid.street;
    // Inside the first block, 2 m from its west edge.
    const glm::vec3 inside{grid.street + 2.f, 0.f, grid.street + step * 0.3f};
    NavMeshHit hit;
    // The nearest street is at least 2 m away, so a radius of 1 must miss and 4 must reach it.
    EXPECT_FALSE(NavMesh::SamplePosition(inside, hit, 1.f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition(inside, hit, 4.f, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_LT(hit.position.x, grid.street);
    // The west edge runs along z, so the nearest point on it lies straight across, at the same z.
    EXPECT_NEAR(hit.position.z, inside.z, 0.1f);
    EXPECT_NEAR(hit.distance, glm::distance(inside, hit.position), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << kNavAreaWalkable);
    // A point on a roof is far from any ground.
    EXPECT_FALSE(NavMesh::SamplePosition(inside + glm::vec3(0, 10, 0), hit, 3.f, NavMesh::AllAreas));
    // Through a block the mesh ends at its wall.
    ASSERT_TRUE(NavMesh::Raycast(grid.Crossing(0, 0), grid.Crossing(1, 1), hit, NavMesh::AllAreas));
    // Raycast returns true when something stops the line. The diagonal leaves the street at the
    // first block, while the line along the street below runs free and returns false.
    EXPECT_LT(hit.position.x, grid.street + 0.1f);
    EXPECT_FALSE(NavMesh::Raycast(grid.Crossing(0, 0), grid.Crossing(0, 2), hit, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, AreasByNameMasksAndCosts) {
    // The index comes from the Areas.json written in SetUp. Walkable is there without being
    // listed, and an unknown name gives -1.
    const int water = NavMesh::GetAreaFromName("Water");
    ASSERT_EQ(water, 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    // A canal across the street between crossings (0,0) and (1,0).
    const glm::vec3 c = (grid.Crossing(0, 0) + grid.Crossing(1, 0)) * 0.5f;
    NavMeshGeometry canal;
    // The canal lies 5 cm above the street, is 2 * w = 4 m long along x and spans the full street
    // width, so there is no dry strip to slip past on.
    const float h = 0.05f, w = 2.f, s = grid.street * 0.5f;
    // Both triangles are wound so that their normals point up.
    canal.AddTriangle({c.x - w, h, c.z - s}, {c.x - w, h, c.z + s}, {c.x + w, h, c.z + s}, water);
    canal.AddTriangle({c.x - w, h, c.z - s}, {c.x + w, h, c.z + s}, {c.x + w, h, c.z - s}, water);  // street-wide
    BuildGrid(canal);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(c, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << water);
    // All areas with the water's bit cleared, so queries with this mask treat the canal as if it
    // were not there to walk on.
    const int32_t dry = NavMesh::AllAreas & ~(1 << water);
    ASSERT_TRUE(NavMesh::SamplePosition(c, hit, 4.f, dry));
    // The canal's edge is 2 m from its middle; one cell of 0.3 m is allowed for rounding to the
    // grid.
    EXPECT_GT(std::abs(hit.position.x - c.x), w - 0.3f) << "the nearest dry ground is beside the canal";

    // Water still costs 1 here, the same as in the area file, so the shortest way goes straight
    // across it.
    const float straight = PathLength(grid.Crossing(0, 0), grid.Crossing(1, 0));
    const float dryWay = PathLength(grid.Crossing(0, 0), grid.Crossing(1, 0), dry);
    ASSERT_GT(straight, 0.f);
    ASSERT_GT(dryWay, 0.f);
    EXPECT_NEAR(straight, grid.block + grid.street, 0.5f);
    // Going round takes three sides of the block in place of one, so two more block lengths at
    // least.
    EXPECT_GT(dryWay, straight + 2.f * grid.block) << "around the block";
    // The cost changes which way is chosen, while Length is still measured in metres. The check
    // therefore sees the longer walk, not the 4 * 50 = 200 that the water would weigh.
    NavMesh::SetAreaCost(water, 50.f);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(water), 50.f);
    EXPECT_GT(PathLength(grid.Crossing(0, 0), grid.Crossing(1, 0)), straight + 2.f * grid.block)
        << "swimming 4 m at cost 50 is dearer than the walk around";
}

TEST_F(NavMeshTest, CarvingClosesAStreetAndMovingTheObstacleOpensIt) {
    BuildGrid();
    const glm::vec3 a = grid.Crossing(1, 0), b = grid.Crossing(2, 0);
    const float open = PathLength(a, b);
    ASSERT_NEAR(open, grid.block + grid.street, 0.5f);
    const glm::vec3 mid = (a + b) * 0.5f;
    // The barrier is 2 m longer than the street is wide, so it reaches 1 m into the block on
    // either side and leaves no gap.
    NavMeshObstacle& barrier = Barrier(mid, {2.f, 3.f, grid.street + 2.f});
    // A new obstacle that has not moved is carved in its first frame, with no wait.
    Frames(1);
    EXPECT_TRUE(barrier.IsCarved());
    const float closed = PathLength(a, b);
    EXPECT_GT(closed, open + 2.f * grid.block) << "around the next block";

    // Moving it carves at the new place once it stands still again.
    // Across the street from (3, 3) to (3, 4), which runs along z: turned a quarter round.
    barrier.GetTransform().SetPositionAndRotation(grid.Crossing(3, 3) + glm::vec3(0, 0, grid.block * 0.5f),
                                                  glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    // One frame takes away the old hole but does not cut the new one yet, so for now both streets
    // are open.
    Frames(1);
    EXPECT_FALSE(barrier.IsCarved()) << "it does not carve while it moves";
    EXPECT_NEAR(PathLength(a, b), open, 0.5f);
    // Long enough for the barrier to count as standing still.
    Frames(40);
    EXPECT_TRUE(barrier.IsCarved());
    EXPECT_NEAR(PathLength(a, b), open, 0.5f);
    EXPECT_GT(PathLength(grid.Crossing(3, 3), grid.Crossing(3, 4)), grid.block + grid.street + 2.f * grid.block);

    // Carving also while moving follows it at once; switching it off opens the street.
    barrier.SetCarveOnlyStationary(false);
    // glm takes w first, so this is the identity. It undoes the quarter turn, without which the
    // long side would lie along this street and not across it.
    barrier.GetTransform().SetPositionAndRotation(mid, glm::quat(1.f, 0.f, 0.f, 0.f));
    Frames(1);
    EXPECT_GT(PathLength(a, b), open + 2.f * grid.block);
    barrier.SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(PathLength(a, b), open, 0.5f);
    // Carved again before it is destroyed, so that destroying it has a hole to close.
    barrier.SetEnabled(true);
    Frames(1);
    world->Destroy(&barrier.Owner());
    Frames(2);
    EXPECT_NEAR(PathLength(a, b), open, 0.5f);
}

// However the barrier comes to stand across the street (moved by code, carried by its parent,
// pushed by the physics, which takes the move for itself), it closes the street where it stands.
struct Carry {
    const char* name;
    // Must leave the barrier at `to` when it returns. It gets the world so that it can create
    // objects or run frames of its own.
    void (*move)(World& world, SceneObject& barrier, const glm::vec3& to);
};

class NavMeshCarryTest : public NavMeshTest, public testing::WithParamInterface<Carry> {};

TEST_P(NavMeshCarryTest, AMovedBarrierClosesTheStreetWhereItStands) {
    BuildGrid();
    const glm::vec3 a = grid.Crossing(1, 0), b = grid.Crossing(2, 0);
    const float open = PathLength(a, b);
    NavMeshObstacle& barrier = Barrier(a + glm::vec3(0, 0, -40), {2.f, 3.f, grid.street + 2.f});  // off the mesh
    // Without this the barrier would have to stand still first, and the two frames after the move
    // would be too few.
    barrier.SetCarveOnlyStationary(false);
    Frames(2);
    // Shows that the street is open before the move, so the detour at the end comes from the
    // barrier's new place.
    ASSERT_NEAR(PathLength(a, b), open, 0.5f);
    GetParam().move(*world, barrier.Owner(), (a + b) * 0.5f);
    Frames(2);
    EXPECT_NEAR(barrier.GetTransform().Position().x, ((a + b) * 0.5f).x, 0.2f);
    EXPECT_GT(PathLength(a, b), open + 2.f * grid.block);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NavMeshCarryTest,
    testing::Values(
        Carry{"ByCode", [](World&, SceneObject& o, const glm::vec3& to) { o.GetTransform().SetPosition(to); }},
        Carry{"ByItsParent",
              [](World& w, SceneObject& o, const glm::vec3& to) {
                  // The carrier is put where the barrier stands before it becomes the parent, so
                  // the offset between them is zero and moving the carrier to `to` brings the
                  // barrier exactly there.
                  Transform& carrier = w.CreateObject("Carrier").GetTransform();
                  carrier.SetPosition(o.GetTransform().Position());
                  o.GetTransform().SetParent(&carrier);
                  carrier.SetPosition(to);
              }},
        Carry{"ByThePhysics",
              [](World& w, SceneObject& o, const glm::vec3& to) {
                  o.AddComponent<BoxCollider>();
                  auto* body = o.AddComponent<Body>();
                  body->SetUseGravity(false);
                  // Distance over half a second: the 40 m along z need 80 m/s, and 25 frames of
                  // 0.02 s cover them.
                  body->SetVelocity((to - o.GetTransform().Position()) / 0.5f);
                  for (int i = 0; i < 25; ++i) w.Frame(0.02f);  // half a second of steps
                  body->SetVelocity(glm::vec3(0.f));
              }}),
    [](const auto& info) { return std::string(info.param.name); });

// An obstacle that stood still while it was not carving counts that time once it carves.
TEST_F(NavMeshTest, StandingStillWhileNotCarvingCountsTowardCarving) {
    BuildGrid();
    const glm::vec3 a = grid.Crossing(1, 0), b = grid.Crossing(2, 0);
    const float open = PathLength(a, b);
    NavMeshObstacle& barrier = Barrier(a + glm::vec3(0, 0, -40), {2.f, 3.f, grid.street + 2.f});
    // Switched off before any frame runs, so the barrier is never carved at its first place.
    barrier.SetCarving(false);
    Frames(1);
    barrier.GetTransform().SetPosition((a + b) * 0.5f);
    Frames(60);  // a second standing still, uncarved
    EXPECT_NEAR(PathLength(a, b), open, 0.5f);
    barrier.SetCarving(true);
    // A single frame is enough only if the second spent standing still was counted while carving
    // was off.
    Frames(1);
    EXPECT_TRUE(barrier.IsCarved());
    EXPECT_GT(PathLength(a, b), open + 2.f * grid.block);
}

TEST(NavMeshDataTest, TilesBuiltByManyWorkersEqualTheSerialBuildTileByTile) {
    street_grid::Grid grid{.blocks = 6};
    const NavMeshBuildSettings settings{.agentRadius = 0.5f, .cellSize = 0.3f, .tileSize = 32};
    const auto serial = NavMeshData::Build(grid.Geometry(), settings, 1);
    ASSERT_TRUE(serial);
    // More tiles than the largest worker count below, so even 16 workers can each have one to
    // build.
    ASSERT_GT(serial->TileCount(), 16u);
    for (int workers : {3, 16}) {
        const auto parallel = NavMeshData::Build(grid.Geometry(), settings, workers);
        ASSERT_TRUE(parallel);
        nav_testing::ExpectSameTiles(*serial, *parallel, std::to_string(workers) + " workers");
    }
}

TEST_F(NavMeshTest, EverythingFailsQuietlyWithoutAMesh) {
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    // A failed search also marks the path as invalid, so a caller who looks only at the status is
    // not misled.
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.f, NavMesh::AllAreas));
    LogCapture log;
    EXPECT_FALSE(NavMesh::Build(NavMeshGeometry{}));
    NavMeshGeometry wall;
    // All three corners have z = 0, so the triangle stands upright. Its walkable area does not
    // make it ground.
    wall.AddTriangle({0, 0, 0}, {0, 5, 0}, {5, 0, 0}, kNavAreaWalkable);
    EXPECT_FALSE(NavMesh::Build(wall));
    EXPECT_TRUE(log.Contains("no geometry"));
    EXPECT_TRUE(log.Contains("nothing walkable"));
    // There is nothing to expect here: the test passes if a carving obstacle gets through its
    // frames with no mesh to carve.
    Barrier({0, 0, 0}, {1, 1, 1});
    Frames(2);
}

}  // namespace
