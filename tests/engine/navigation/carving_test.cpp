// Carving many obstacles at once, geometry that cannot make a mesh, and the shared budget of
// path searches.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <limits>
#include <vector>

#include "StreetGrid.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// What a tile holds: its place, its polygons and their corners.
struct TilePrint {
    int x, y, layer, polys, verts;
    // Compared exactly by the defaulted ==, so two prints match only if these sums agree to the
    // last bit.
    double cornerSum;
    bool operator==(const TilePrint&) const = default;
};

// Lists the filled tiles in slot order, so two prints are equal only when the same tiles follow
// one another in the mesh's slots.
std::vector<TilePrint> Print(const NavMeshData& data) {
    std::vector<TilePrint> out;
    const dtNavMesh& m = data.Mesh();
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // getMaxTiles gives the capacity of the mesh, and Detour leaves the header null in a slot
        // that holds no tile.
        if (!t || !t->header) continue;
        double sum = 0;
        // Weights run from 1 to 7 over the flat x, y, z list. The x values of the first three
        // corners (v = 0, 3, 6) get 1, 4 and 7, so corners that trade places normally change the
        // sum, which a plain total would miss.
        for (int v = 0; v < 3 * t->header->vertCount; ++v) sum += double(t->verts[v]) * double(v % 7 + 1);
        out.push_back({t->header->x, t->header->y, t->header->layer, t->header->polyCount, t->header->vertCount, sum});
    }
    return out;
}

class CarvingTest : public testing_support::WorldTest {
protected:
    // A failed build is fatal here: gtest then skips the test body, which would otherwise use a
    // null nav.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(NavMesh::Build(grid.Geometry(), {.agentRadius = 0.5f, .cellSize = 0.3f, .tileSize = 48}));
        nav = world->GetSystem<NavigationSystem>();
    }
    street_grid::Grid grid;
    NavigationSystem* nav = nullptr;
};

TEST_F(CarvingTest, TwoHundredObstaclesMovedAndRemovedLeaveTheMeshAsItWas) {
    const std::vector<TilePrint> before = Print(*nav->Data());
    // Posts along every street, far more than the cache takes in one frame, carving at once.
    std::vector<NavMeshObstacle*> posts;
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = world->CreateObject("Post");
        // The two indices walk the 25 crossings, and i / 25 shifts each round along x, from -9 to
        // 8.5. Post 37 stands at crossing (2, 2), moved by 1 * 2.5 - 9 = -6.5.
        const glm::vec3 at = grid.Crossing(i % 5, (i / 5) % 5) + glm::vec3(float(i / 25) * 2.5f - 9.f, 0, 0);
        o.GetTransform().SetPosition(at);
        auto* ob = o.AddComponent<NavMeshObstacle>();
        ob->SetSize({1, 2, 1});
        ob->SetCarving(true);
        // Lets the posts moved below be carved again without first having to stand still.
        ob->SetCarveOnlyStationary(false);
        posts.push_back(ob);
    }
    Frames(30);
    for (NavMeshObstacle* p : posts) ASSERT_TRUE(p->IsCarved());
    EXPECT_EQ(nav->Data()->ObstacleCount(), 200);
    for (NavMeshObstacle* p : posts) p->GetTransform().Translate({0, 0, 1.5f}, true);
    Frames(30);
    EXPECT_EQ(nav->Data()->ObstacleCount(), 200) << "each moved post is carved once, where it stands";
    // Half are switched off, half destroyed, all in one frame.
    for (size_t i = 0; i < posts.size(); ++i) {
        // Once frames run, the pointers at the odd places of posts dangle, so the checks after
        // this ask only the mesh data.
        if (i % 2) world->Destroy(&posts[i]->Owner());
        else posts[i]->SetCarving(false);
    }
    Frames(30);
    EXPECT_EQ(nav->Data()->ObstacleCount(), 0);
    // A count of 0 alone would not show that the holes were filled again; comparing the tiles
    // does.
    EXPECT_EQ(Print(*nav->Data()), before);
}

struct BadGeometry {
    const char* name;
    // A plain function pointer, so the cases below can pass only lambdas that capture nothing.
    void (*spoil)(NavMeshGeometry& g);
    // Part of the expected log message, which tells the reason for the refusal and not just that
    // there was one.
    const char* logged;
};

class BadGeometryTest : public CarvingTest, public testing::WithParamInterface<BadGeometry> {};

TEST_P(BadGeometryTest, IsRefusedWithALogLine) {
    NavMeshGeometry g = grid.Geometry();
    LogCapture log;
    GetParam().spoil(g);
    EXPECT_FALSE(NavMesh::Build(g, {.cellSize = 0.3f, .tileSize = 48}));
    EXPECT_TRUE(log.Contains(GetParam().logged));
    // SetUp had built a good mesh, so this also shows that a refused build leaves no older mesh in
    // use.
    EXPECT_FALSE(NavMesh::IsBuilt());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each case spoils one thing in the grid's geometry. With n vertices the valid indices are 0 to n
// - 1, so n is the first bad one. The 3e37 corners are still finite floats, but at 0.3 per cell
// they span 1e38 cells. The volume without an outline is pushed straight into the list, since
// AddVolume would drop it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadGeometryTest,
    testing::Values(
        BadGeometry{"IndexPastTheVertices", [](NavMeshGeometry& g) { g.indices[4] = int32_t(g.vertices.size()); },
                    "names vertex"},
        BadGeometry{"NegativeIndex", [](NavMeshGeometry& g) { g.indices.back() = -1; }, "names vertex"},
        BadGeometry{"MissingArea", [](NavMeshGeometry& g) { g.areas.pop_back(); }, "triangle indices for"},
        BadGeometry{"MissingIndices", [](NavMeshGeometry& g) { g.indices.resize(g.indices.size() - 2); },
                    "triangle indices for"},
        BadGeometry{"VertexNotANumber", [](NavMeshGeometry& g) { g.vertices[2].x = kNaN; }, "not a finite point"},
        BadGeometry{"VertexInfinite",
                    [](NavMeshGeometry& g) { g.vertices[0].z = std::numeric_limits<float>::infinity(); },
                    "not a finite point"},
        BadGeometry{"ExtentBeyondAnyTileCount",
                    [](NavMeshGeometry& g) { g.AddTriangle({0, 0, 0}, {3e37f, 0, 0}, {0, 0, 3e37f}, 0); },
                    "too many"},
        BadGeometry{"VolumeWithoutOutline",
                    [](NavMeshGeometry& g) { g.volumes.push_back({{}, 0.f, 1.f, kNavVolumeSolid}); }, "no outline"},
        BadGeometry{"VolumeHeightNotANumber",
                    [](NavMeshGeometry& g) {
                        // The outline has three finite points, so the height is the only thing
                        // left to refuse.
                        g.volumes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, kNaN, 1.f, kNavVolumeSolid});
                    },
                    "is not finite"}),
    [](const auto& info) { return std::string(info.param.name); });

// AddVolume checks on entry: a bad outline is logged and not stored, so it never gets as far as a
// build.
TEST_F(CarvingTest, AVolumeNeedsAFiniteOutlineOfThreePoints) {
    LogCapture log;
    NavMeshGeometry g;
    g.AddVolume({}, 0.f, 1.f, kNavVolumeSolid);
    g.AddVolume({{0, 0, 0}, {1, 0, 0}}, 0.f, 1.f, kNavVolumeSolid);
    g.AddVolume({{0, 0, 0}, {1, 0, 0}, {0, 0, kNaN}}, 0.f, 1.f, kNavVolumeSolid);
    EXPECT_TRUE(g.volumes.empty());
    EXPECT_TRUE(log.Contains("at least three points"));
    EXPECT_TRUE(log.Contains("not a number"));
    g.AddVolume({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 0.f, 1.f, kNavVolumeSolid);
    EXPECT_EQ(g.volumes.size(), 1u);
}

TEST_F(CarvingTest, PathSearchesGoRoundTheAgents) {
    // Three agents moved by code every frame all need a new path; one search a frame is
    // shared out in turn, so none waits for ever.
    nav->maxReplansPerFrame = 1;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = world->CreateObject("Walker");
        o.GetTransform().SetPosition(grid.Crossing(i, 0));
        auto* a = o.AddComponent<NavMeshAgent>();
        agents.push_back(a);
    }
    Frames(1);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(grid.Crossing(4, 4)));
    std::vector<int> served(agents.size(), 0);
    for (int frame = 0; frame < 9; ++frame) {
        // Every agent jumps between rows 1 and 2 of its own column each frame, which makes its
        // path stale. After the frame, only the agent that got the search has nothing pending.
        for (size_t i = 0; i < agents.size(); ++i)
            agents[i]->GetTransform().SetPosition(grid.Crossing(int(i), 1 + frame % 2));
        Frames(1);
        for (size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->PathPending()) ++served[i];
    }
    // Nine frames of one search each, shared by three agents, give 9 / 3 = 3. A budget that went
    // to the first agent every time would give 9, 0, 0.
    for (size_t i = 0; i < agents.size(); ++i) EXPECT_EQ(served[i], 3) << "agent " << i;
}

}  // namespace
