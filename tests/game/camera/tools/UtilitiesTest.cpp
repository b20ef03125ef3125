/*
 * Covers the small services around the camera code: file and folder helpers, path strings, a
 * profiler with named timers, and helpers that switch scene objects or write to the log. File
 * tests work inside the fixture's data folder and judge a helper by its return value and by what
 * is then on disk. Where a failure is meant to be logged, a LogCapture is opened before the call
 * and searched afterwards. The profiler keeps its results between calls without an object, so its
 * test clears them at both ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/camera/tools/Debug.h"
#include "game/camera/config/IO.h"
#include "game/camera/tools/Profiler.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class CameraFilesTest : public testing_support::WorldTest {};

TEST_F(CameraFilesTest, ReadingAMissingFileGivesNothing) {
    EXPECT_EQ(IO::ReadTextFile(dataDir + "/nothing.json"), std::nullopt);
    EXPECT_EQ(IO::ReadTextFile(dataDir), std::nullopt);  // a folder is not a file
}

TEST_F(CameraFilesTest, WholeFileRoundTripAndReplacement) {
    const std::string path = dataDir + "/a.json";
    IO::WriteTextFile(path, "first");
    // A second write replaces the whole content; nothing of the first text remains.
    IO::WriteTextFile(path, "second");
    EXPECT_EQ(IO::ReadTextFile(path), "second");
    EXPECT_TRUE(IO::FileExists(path));
    EXPECT_TRUE(IO::DeleteFile(path));
    // The result tells whether something was removed, so deleting the same path again gives false.
    EXPECT_FALSE(IO::DeleteFile(path));
}

TEST_F(CameraFilesTest, CopyRespectsOverwriteAndMissingSource) {
    const std::string a = dataDir + "/a.txt", b = dataDir + "/b.txt";
    // Permission to overwrite does not help when there is no source to copy.
    EXPECT_FALSE(IO::CopyFile(a, b, true));
    IO::WriteTextFile(a, "A");
    IO::WriteTextFile(b, "B");
    // Without overwrite an existing target makes the copy fail, and the target keeps its content,
    // as the next check shows.
    EXPECT_FALSE(IO::CopyFile(a, b, false));
    EXPECT_EQ(IO::ReadTextFile(b), "B");
    EXPECT_TRUE(IO::CopyFile(a, b, true));
    EXPECT_EQ(IO::ReadTextFile(b), "A");
}

TEST_F(CameraFilesTest, FoldersAreCopiedRenamedAndRemovedRecursively) {
    testing_support::WriteFile(dataDir, "src/x.txt", "x");
    testing_support::WriteFile(dataDir, "src/sub/y.txt", "y");
    // The target folder does not exist beforehand; the copy creates it together with its
    // subfolder.
    IO::CopyDirs(dataDir + "/src", dataDir + "/dst");
    EXPECT_EQ(IO::ReadTextFile(dataDir + "/dst/sub/y.txt"), "y");
    // The second argument is a bare name, and the file stays in the folder it was in.
    IO::RenameFile(dataDir + "/dst/x.txt", "z.txt");
    EXPECT_EQ(IO::ReadTextFile(dataDir + "/dst/z.txt"), "x");
    IO::DeleteDir(dataDir + "/dst");
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/dst"));
}

TEST_F(CameraFilesTest, ANameWithoutAFolderIsRenamedWhereItIs) {
    // The working folder belongs to the whole process. It is put back before the result is
    // checked, so that later tests start from the same place.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dataDir);
    IO::WriteTextFile("here.txt", "h");
    IO::RenameFile("here.txt", "there.txt");
    const bool renamedInPlace = std::filesystem::exists(dataDir + "/there.txt");
    std::filesystem::current_path(before);
    EXPECT_TRUE(renamedInPlace);
}

// A target the file system cannot even look at (here a link that points at itself) is a
// logged failure, not an exception out of the copy.
TEST_F(CameraFilesTest, ATargetThatCannotBeCheckedIsLoggedNotThrown) {
    const std::string loop = dataDir + "/loop";
    std::filesystem::create_symlink(loop, loop);
    IO::WriteTextFile(dataDir + "/a.txt", "A");
    LogCapture log;
    // Starts as true, so the check for false also proves that the call returned and assigned its
    // result.
    bool copied = true;
    EXPECT_NO_THROW(copied = IO::CopyFile(dataDir + "/a.txt", loop + "/b.txt", false));
    EXPECT_FALSE(copied);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Copying failed"));
}

TEST(CameraPaths, NamesAndExtensions) {
    // Backslashes separate folders here whatever the platform, and the name keeps its case; the
    // extension below is turned to lower case and includes its dot.
    EXPECT_EQ(IO::GetFileName("C:\\cfg\\CarConfig.JSON"), "CarConfig.JSON");
    EXPECT_EQ(IO::GetFileNameWithoutExtension("/cfg/CarConfig.json"), "CarConfig");
    EXPECT_EQ(IO::GetExtension("/cfg/CarConfig.JSON"), ".json");
    EXPECT_EQ(IO::GetExtension("/cfg/README"), "");
    EXPECT_EQ(IO::ConvertFileSeparators("a\\b\\c"), "a/b/c");
}

TEST(CameraProfiler, ResultLinesNameEachKeyInOrder) {
    Profiler::Clear();
    Profiler::Start("collision");
    Profiler::Stop("collision");
    Profiler::Start("blend");
    Profiler::Stop("blend");
    // The lines follow the order in which the keys were started: "collision" precedes "blend",
    // which sorting by name would reverse.
    const auto lines = Profiler::GetResults();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(collision \d+ \[ms\] \| \d+ \[us\])"))) << lines[0];
    EXPECT_EQ(lines[1].rfind("blend ", 0), 0u);

    LogCapture log;
    // Stopping a key that was not started is logged as an error naming the key.
    Profiler::Stop("never");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never"));
    Profiler::Clear();
}

class CameraDebugTest : public testing_support::WorldTest {};

// The calls must accept null, and a missing object counts as inactive.
TEST_F(CameraDebugTest, MissingObjectsAreIgnored) {
    Debug::SetActive(nullptr, false);
    Debug::SetActiveRecursively(nullptr, false);
    Debug::Destroy(nullptr);
    EXPECT_FALSE(Debug::IsActive(nullptr));
}

TEST_F(CameraDebugTest, RecursiveSwitchReachesEveryDescendant) {
    SceneObject& a = world->CreateObject("a");
    SceneObject& b = world->CreateObject("b");
    SceneObject& c = world->CreateObject("c");
    b.GetTransform().SetParent(&a.GetTransform());
    c.GetTransform().SetParent(&b.GetTransform());
    Debug::SetActiveRecursively(&a, false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_FALSE(c.ActiveSelf());
    // This switch changes one object, so the child keeps the inactive flag set by the recursive
    // call.
    Debug::SetActive(&a, true);
    EXPECT_TRUE(Debug::IsActive(&a));
    EXPECT_FALSE(Debug::IsActive(&b));
}

TEST_F(CameraDebugTest, CollidersBelowAnObjectAreSwitched) {
    SceneObject& a = world->CreateObject("a");
    SceneObject& b = world->CreateObject("b");
    b.GetTransform().SetParent(&a.GetTransform());
    auto* own = a.AddComponent<BoxCollider>();
    auto* child = b.AddComponent<BoxCollider>();
    // The switch reaches the collider on the object itself as well as the one on its child.
    Debug::EnableCollider(&a, false);
    EXPECT_FALSE(own->Enabled());
    EXPECT_FALSE(child->Enabled());
    Debug::EnableCollider(&a, true);
    EXPECT_TRUE(child->Enabled());
}

TEST_F(CameraDebugTest, AssertAndFormattedLog) {
    LogCapture log;
    Debug::Assert(true, "quiet");
    Debug::Assert(false, "distance is negative");
    // Placeholders are filled in one pass: the inserted text "{9}" looks like a placeholder but is
    // not read as one.
    Debug::Log("mode {0} at {1}, {2} stays", "Aim", 0.5, "{9}");
    Debug::Log(42);
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "42"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assert! distance is negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "mode Aim at 0.5, {9} stays"));
}

}  // namespace
