// The project's layer table: names and never-colliding pairs from content/Layers.json reach
// every world made afterwards and its physics; bad entries are logged and skipped; a world made
// without the file has the built-in table again.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;
using testing_support::WriteFile;

// Layer names are read through static calls, without a world, so a table changed by one test would
// still be there for the next test in the process. Tests here therefore end by putting the
// built-in one back.
class LayerSettingsTest : public WorldTest {
protected:
    void TearDown() override {
        WorldTest::TearDown();
        Layers::ResetToBuiltIn();
    }
    // A new world, made after the file was written.
    void Remake() {
        // The old world goes before the new one is built; assigning alone would construct the
        // second world while the first is still alive.
        world.reset();
        world = std::make_unique<World>();
    }
    // Looked up again at each call, because a reference kept across Remake would point into a
    // destroyed world.
    PhysicsWorld& Physics() { return PhysicsWorld::Install(*world); }
};

TEST_F(LayerSettingsTest, NamesAndIgnoredPairsReachTheWorldsPhysics) {
    // Written before Remake, since the table is read when a world is made and the fixture already
    // holds one.
    WriteFile(contentDir, "Layers.json", R"({
      "layers": [ { "index": 24, "name": "Harbour" }, { "index": 3, "name": "Glass" } ],
      "ignoreCollisions": [ ["Harbour", "Terrain"], ["Glass", "Glass"] ] })");
    Remake();
    EXPECT_EQ(Layers::NameToLayer("Harbour"), 24);
    EXPECT_EQ(Layers::LayerToName(3), "Glass");
    EXPECT_EQ(Layers::NameToLayer("Terrain"), 8) << "built-in names stay";
    const int terrain = Layers::NameToLayer("Terrain");
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(24, terrain));
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(terrain, 24)) << "both ways";
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(3, 3));
    // Both layers are in the ignore list, but not with each other, so this pair still collides.
    EXPECT_FALSE(Physics().GetIgnoreLayerCollision(24, 3));
    EXPECT_FALSE(Physics().GetIgnoreLayerCollision(terrain, terrain));

    // A world's own change stays its own.
    Physics().IgnoreLayerCollision(terrain, terrain);
    Remake();
    // The pair set by hand went with the old world, while the file's pair 24 and 8 is applied
    // afresh.
    EXPECT_FALSE(Physics().GetIgnoreLayerCollision(terrain, terrain));
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(24, terrain));
}

TEST_F(LayerSettingsTest, BadEntriesAreLoggedAndSkipped) {
    // Each file mixes faults with a good entry named Kept, so skipping an entry can be told from
    // dropping the whole file.
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"layers": [ {"index": 32, "name": "Far"}, {"index": 25, "name": "Kept"} ]})", "outside 0..31"},
        {R"({"layers": [ {"index": 25, "name": "Terrain"}, {"index": 26, "name": "Kept"} ]})", "is layer 8 already"},
        {R"({"layers": [ {"index": "7", "name": "Seven"}, {"index": 25, "name": "Kept"} ]})", "integer \"index\""},
        {R"({"layers": [ {"index": 25, "name": "Kept"} ], "ignoreCollisions": [ ["Kept", "Nowhere"], ["Kept"] ]})",
         "unknown layer \"Nowhere\""},
        {R"({"layers": [ {"index": 25, "name": "Kept"} ], "colours": {}})", "unknown setting \"colours\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(contentDir, "Layers.json", c.file);
        LogCapture log;
        Remake();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Layers.json"));
        // Kept is 25 or 26 depending on the case; an unknown name gives -1 and fails here.
        EXPECT_GE(Layers::NameToLayer("Kept"), 25) << "the rest of the file holds";
        EXPECT_EQ(Layers::NameToLayer("Terrain"), 8);
        // In the fourth case both pairs of layer 25 are bad, one with an unknown name and one with
        // a single name. Neither may become an ignored pair, so the whole row is checked.
        for (int a = 0; a < Layers::kCount; ++a) EXPECT_FALSE(Physics().GetIgnoreLayerCollision(a, 25));
    }
}

TEST_F(LayerSettingsTest, ErrorLinesQuoteALongNameCut) {
    const std::string longName(5000, 'x');
    // The long name stands once as a layer in a pair and once as a setting, so two different
    // messages have to shorten it.
    WriteFile(contentDir, "Layers.json", R"({"layers": [ {"index": 25, "name": "Terrain"} ],
      "ignoreCollisions": [ [")" + longName + R"(", "Water"] ], ")" + longName + R"(": 1})");
    LogCapture log;
    Remake();
    ASSERT_TRUE(log.Contains(LogLevel::Error, "unknown layer \"xxx"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown setting \"xxx"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer name \"Terrain\" is layer 8 already"));
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 100);
}

TEST_F(LayerSettingsTest, AWorldWithoutTheFileHasTheBuiltInTable) {
    WriteFile(contentDir, "Layers.json", R"({"layers": [ {"index": 8, "name": "Ground"} ],
      "ignoreCollisions": [ ["Ground", "Water"] ]})");
    Remake();
    // Shows that the file was read; otherwise the checks after its removal would prove nothing.
    ASSERT_EQ(Layers::NameToLayer("Ground"), 8);
    std::filesystem::remove(contentDir + "/Layers.json");
    Remake();
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    EXPECT_EQ(Layers::NameToLayer("Terrain"), 8);
    // The file made 8 and Water ignore each other, and that has to go along with the name.
    EXPECT_FALSE(Physics().GetIgnoreLayerCollision(8, Layers::NameToLayer("Water")));
}

}  // namespace
