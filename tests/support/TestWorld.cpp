#include "support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace testing_support {

std::string MakeTempFolder(const std::string& hint) {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("CITY_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "city-tests";
    auto dir = root / (hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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

void WorldTest::TearDown() { world.reset(); }

void WorldTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
}

}  // namespace testing_support
