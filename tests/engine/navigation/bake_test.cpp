// A navigation mesh baked ahead of time: the file, its checks, and a scene that loads it.
#include <gtest/gtest.h>

#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <string>

#include "support/SameNavTiles.h"
#include "StreetGrid.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the tests that build meshes directly. A bake depends on its settings as well as its
// geometry, so baking and loading must use the same ones.
const NavMeshBuildSettings kSettings{.agentRadius = 0.5f, .cellSize = 0.3f, .tileSize = 32};

TEST(NavMeshBakeTest, ABakeThroughItsFileGivesTheSameMeshAsAFreshBuild) {
    const street_grid::Grid grid{.blocks = 3};
    const NavMeshGeometry geometry = grid.Geometry();
    const auto fresh = NavMeshData::Build(geometry, kSettings, 1);
    ASSERT_TRUE(fresh);
    NavMeshBake bake = fresh->Bake();
    // The key is filled in by the caller. It is computed from the same geometry and settings as
    // the build, so a later load can tell whether the bake still fits.
    bake.key = NavMeshBakeKey(geometry, kSettings);
    ASSERT_FALSE(bake.layers.empty());

    NavMeshBake read;
    std::string why;
    ASSERT_TRUE(DecodeNavMeshBake(EncodeNavMeshBake(bake), read, why)) << why;
    EXPECT_EQ(read.key, bake.key);
    EXPECT_EQ(read.layers, bake.layers);
    const auto loaded = NavMeshData::Build(geometry, kSettings, 1, &read);
    ASSERT_TRUE(loaded);
    // This check matters because a rejected bake leads to a fresh build, and the tile comparison
    // below would then pass without the bake having been used.
    EXPECT_TRUE(loaded->FromBake());
    EXPECT_FALSE(fresh->FromBake());
    nav_testing::ExpectSameTiles(*fresh, *loaded, "baked");

    // The key follows the geometry and the settings.
    NavMeshGeometry moved = geometry;
    // One centimetre is far below the 0.3 cell size and may not alter a single tile, yet the key
    // must still change.
    moved.vertices[0].x += 0.01f;
    EXPECT_NE(NavMeshBakeKey(moved, kSettings), bake.key);
    NavMeshBuildSettings finer = kSettings;
    finer.cellSize = 0.25f;
    EXPECT_NE(NavMeshBakeKey(geometry, finer), bake.key);
}

TEST(NavMeshBakeTest, ADamagedFileIsRefusedWithItsReason) {
    NavMeshBake bake{.key = 42, .layers = {{1, 2, 3}, {4, 5}}};
    const std::vector<uint8_t> good = EncodeNavMeshBake(bake);
    // A row pairs file bytes with a piece of the expected message, so the test also checks that a
    // file is refused for the right reason.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"empty", {}, "not a baked navigation mesh"},
        {"another file", {'P', 'N', 'G', ' ', 1, 0, 0, 0}, "not a baked navigation mesh"},
        {"cut after the header", std::vector<uint8_t>(good.begin(), good.begin() + 16), "damaged"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3), "damaged"},
    };
    Case flipped{"a byte changed", good, "damaged"};
    // Flips one bit and leaves the length alone, so a size check cannot catch it; the reader has
    // to check the contents.
    flipped.bytes[good.size() / 2 + 8] ^= 0x40;
    cases.push_back(flipped);
    Case version{"a later format", good, "format"};
    // Byte 4 holds the format number. A file with an unknown one must be reported as another
    // format, not as damaged.
    version.bytes[4] = 9;
    cases.push_back(version);
    Case huge{"a giant size", good, "size out of range"};
    // Raises one byte of a size stored in the header, which must be refused as out of range and
    // not taken at its word.
    huge.bytes[15] = 0x7f;
    cases.push_back(huge);
    for (const Case& c : cases) {
        NavMeshBake out;
        std::string why;
        EXPECT_FALSE(DecodeNavMeshBake(c.bytes, out, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        // A refused file must not leave half-read layers behind in the output.
        EXPECT_TRUE(out.layers.empty()) << c.name;
    }
}

TEST(NavMeshBakeTest, ALayerThatCannotBelongToTheMeshMakesItBuildAfresh) {
    const street_grid::Grid grid{.blocks = 2};
    const NavMeshGeometry geometry = grid.Geometry();
    const auto fresh = NavMeshData::Build(geometry, kSettings, 1);
    ASSERT_TRUE(fresh);
    const NavMeshBake good = fresh->Bake();
    // A layer starts with Detour's own header, so its fields can be changed in place through this
    // pointer.
    auto header = [](std::vector<uint8_t>& layer) { return reinterpret_cast<dtTileCacheLayerHeader*>(layer.data()); };
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*spoil)(std::vector<uint8_t>&, dtTileCacheLayerHeader*);
    };
    // The ground is 58 m wide, fewer than 200 cells of 0.3, so a tile index of 999 cannot lie on
    // it. The last two rows damage the length of the layer and not its header fields.
    const Case cases[] = {
        {"a tile outside the mesh", [](std::vector<uint8_t>&, dtTileCacheLayerHeader* h) { h->tx = 999; }},
        {"a wider tile", [](std::vector<uint8_t>&, dtTileCacheLayerHeader* h) { h->width = 200; }},
        {"a layer cut short", [](std::vector<uint8_t>& l, dtTileCacheLayerHeader*) { l.resize(l.size() - 1); }},
        {"no header", [](std::vector<uint8_t>& l, dtTileCacheLayerHeader*) { l.resize(8); }},
    };
    for (const Case& c : cases) {
        NavMeshBake bad = good;
        // Only the last layer is spoiled, so the ones before it are still good. The whole bake
        // must be dropped even so, not mixed with fresh tiles.
        c.spoil(bad.layers.back(), header(bad.layers.back()));
        LogCapture log;
        const auto data = NavMeshData::Build(geometry, kSettings, 1, &bad);
        ASSERT_TRUE(data) << c.name;
        EXPECT_FALSE(data->FromBake()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "baked layer")) << c.name;
        nav_testing::ExpectSameTiles(*fresh, *data, c.name);
    }
}

using NavMeshBakeSceneTest = testing_support::WorldTest;

TEST_F(NavMeshBakeSceneTest, ASceneLoadsItsBakeOnlyWhileItsGeometryIsTheSame) {
    // Moving the wall changes the scene's geometry, and with it the key, while the baked path
    // stays a separate choice.
    auto writeScene = [&](float wallX, const std::string& baked) {
        testing_support::WriteFile(contentDir, "Scenes/Lot.json", R"({ "objects": [
          { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "fields": { "Size": [30, 1, 30] } } ] },
          { "name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1.5, 0], "components": [ { "type": "BoxCollider", "fields": { "Size": [1, 3, 20] } } ] },
          { "name": "Builder", "components": [ { "type": "NavMeshBuilder", "fields": {
              "Settings": { "CellSize": 0.3, "TileSize": 32 }, "Baked": ")" + baked + R"(" } } ] } ] })");
    };
    auto load = [&] {
        // Destroys the old world before the new one is made; plain assignment would have both
        // alive for a moment. Pointers from an earlier load are dead after this.
        world.reset();
        world = std::make_unique<World>();
        // EXPECT is used because an ASSERT cannot stand in a lambda that returns a value.
        EXPECT_NE(SceneLibrary::Of(*world).LoadNow("Lot"), nullptr);
        return world->GetSystem<NavigationSystem>();
    };

    writeScene(0, "Navigation/Lot.nav");
    {
        // A capture for each load keeps messages from one stage out of the checks of the next.
        LogCapture log;
        NavigationSystem* nav = load();
        ASSERT_TRUE(nav && nav->Data());
        // No file exists yet, so the scene warns and builds its mesh itself. That mesh then
        // supplies the bake for the next stage.
        EXPECT_FALSE(nav->FromBake());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no baked file Navigation/Lot.nav"));
        NavMeshBake bake = nav->Data()->Bake();
        bake.key = nav->Key();
        const std::vector<uint8_t> bytes = EncodeNavMeshBake(bake);
        // The view carries its length, so zero bytes in the binary data do not cut the file short.
        ASSERT_TRUE(Files::WriteText(contentDir + "/Navigation/Lot.nav",
                                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    {
        LogCapture log;
        NavigationSystem* nav = load();
        ASSERT_TRUE(nav && nav->Data());
        EXPECT_TRUE(nav->FromBake());
        // The warning count shows that the file was found and its key matched, with no quiet
        // fallback.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    }
    // The file still holds the bake for a wall at x = 0, so its key no longer matches.
    writeScene(3, "Navigation/Lot.nav");
    {
        LogCapture log;
        NavigationSystem* nav = load();
        ASSERT_TRUE(nav && nav->Data());
        EXPECT_FALSE(nav->FromBake());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Navigation/Lot.nav was baked from other geometry"));
    }
    for (const char* outside : {"../Lot.nav", "/tmp/Lot.nav"}) {
        // The wall is back at 0, so changed geometry cannot be the cause here: the path alone gets
        // the file refused, because it leaves the content folder. The scene still gets a mesh of
        // its own.
        writeScene(0, outside);
        LogCapture log;
        NavigationSystem* nav = load();
        ASSERT_TRUE(nav && nav->Data()) << outside;
        EXPECT_FALSE(nav->FromBake()) << outside;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused the baked file")) << outside;
    }
}

}  // namespace
