/*
 * Gives each world test its own folders and ties their removal to the test's result. SetUp makes a
 * temp folder, points the engine's file paths into it and then builds the world. Each folder made
 * is handed to a gtest listener, which deletes or keeps it once the outcome is known.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace testing_support {

namespace {

// The folders a test made go when it ends, unless it failed: then they stay for a look. Folders
// made outside any test (a suite's setup) go when the program ends, if every test passed.
class TempFolderSweeper : public ::testing::EmptyTestEventListener {
public:
    void Add(std::filesystem::path dir) {
        std::lock_guard lock(mutex_);
        auto& list = ::testing::UnitTest::GetInstance()->current_test_info() ? ofTest_ : ofProgram_;
        list.push_back(std::move(dir));
    }

private:
    void OnTestEnd(const ::testing::TestInfo& info) override { Sweep(ofTest_, !info.result()->Failed()); }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        Sweep(ofTest_, unit.Passed());
        Sweep(ofProgram_, unit.Passed());
    }
    void Sweep(std::vector<std::filesystem::path>& list, bool remove) {
        std::lock_guard lock(mutex_);
        // With an error code, a failed removal doesn't throw out of the listener.
        std::error_code ignored;
        if (remove)
            for (const auto& dir : list) std::filesystem::remove_all(dir, ignored);
        // Cleared even when the folders are kept, so a later passing test can't delete a failed
        // test's folders.
        list.clear();
    }

    std::mutex mutex_;
    std::vector<std::filesystem::path> ofTest_;
    std::vector<std::filesystem::path> ofProgram_;
};

// Owned by gtest's listener list once appended.
TempFolderSweeper& Sweeper() {
    static TempFolderSweeper* sweeper = [] {
        auto* s = new TempFolderSweeper;
        ::testing::UnitTest::GetInstance()->listeners().Append(s);
        return s;
    }();
    return *sweeper;
}

// Registered before the first test runs, so a test's first folder is swept at its own end.
[[maybe_unused]] const TempFolderSweeper& registered = Sweeper();

}  // namespace

std::string MakeTempFolder(const std::string& hint) {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("CITY_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "city-tests";
    // The process id separates parallel runs and the counter separates calls within one: hint
    // "nav" in process 42 gives nav-42-0, then nav-42-1.
    auto dir = root / (hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a kept folder may already have this name; it is emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Sweeper().Add(dir);
    return dir.string();
}

void WriteFile(const std::string& root, const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void WorldTest::SetUp() {
    engine::Log::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would nest folders:
    // "Suite/Case.Runs/0" becomes "Suite_Case.Runs_0".
    for (char& c : name)
        if (c == '/') c = '_';
    std::string root = MakeTempFolder(name);
    contentDir = root + "/content";
    dataDir = root + "/data";
    std::filesystem::create_directories(contentDir);
    std::filesystem::create_directories(dataDir);
    engine::Files::SetDataPath(contentDir);
    engine::Files::SetPersistentDataPath(dataDir);
    world = std::make_unique<engine::World>();
}

// The sweep comes after TearDown, so the world is destroyed while its folders still exist.
void WorldTest::TearDown() { world.reset(); }

// At the default step, 60 frames advance about one second; zero or negative n runs none.
void WorldTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
}

}  // namespace testing_support
