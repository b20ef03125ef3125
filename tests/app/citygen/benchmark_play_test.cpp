// The shipped device benchmark run headless: it scores the device, stores the level its score
// earns and goes on into the city, also with a group of no tests in its list; a device short
// of memory waits on the slow device's panel until the player plays on anyway.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectLayout.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/QualityManager.h"
#include "game/shell/benchmark/PerformanceDetecting.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

class BenchmarkPlayTest : public ::testing::Test {
protected:
    void Open(const char* folder) {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Files::SetPersistentDataPath(testing_support::MakeTempFolder(folder));
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("PerformanceDetecting"), nullptr);
        benchmark.Reset(world->FindObjectOfType<game::PerformanceDetecting>());
        ASSERT_NE(benchmark.Get(), nullptr);
    }
    void TearDown() override {
        world.reset();
        engine::Preferences().Close();
        engine::Device() = engine::DeviceInfo{};
    }
    // Frames of 1/60 s until the city is the active scene, for at most `seconds`.
    bool PlayIntoTheCity(float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            if (world->ActiveScene().Name() == "Game") return true;
            world->Frame(1.f / 60.f);
            if (game::PerformanceDetecting* b = benchmark.Get()) {
                ended = b->testEnd;
            }
        }
        return world->ActiveScene().Name() == "Game";
    }
    void Tap(const char* path) {
        engine::SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto c = o->GetComponent<engine::RectLayout>()->WorldCorners();
        engine::InputSystem::Of(*world).BeginTouch(3, {(c[0].x + c[2].x) / 2.f, (c[0].y + c[2].y) / 2.f});
        world->Frame(1.f / 60.f);
        engine::InputSystem::Of(*world).EndTouch(3);
        world->Frame(1.f / 60.f);
    }
    static bool Detected() { return game::BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }

    std::unique_ptr<engine::World> world;
    engine::Ref<game::PerformanceDetecting> benchmark;
    bool ended = false;
};

TEST_F(BenchmarkPlayTest, TheBenchmarkStoresTheLevelItsScoreEarnsAndGoesOnIntoTheCity) {
    ASSERT_NO_FATAL_FAILURE(Open("benchmark-play"));
    // A group of no tests first: it only moves the benchmark on.
    benchmark->TestGroups.insert(benchmark->TestGroups.begin(), game::PerformanceDetecting::TestGroup{"Nothing", {}});
    engine::LogCapture log;
    const bool intoTheCity = PlayIntoTheCity(30.f);
    ASSERT_TRUE(ended || intoTheCity) << "the benchmark ended";
    float score = -1.f;
    int level = -1;
    for (const engine::LogLine& line : log.Lines())
        if (std::sscanf(line.text.c_str(), "PerformanceDetecting: score %f, level %d", &score, &level) == 2) break;
    ASSERT_GE(level, 0) << "the benchmark told its score and level";
    if (level == 0) {
        // A machine too slow for the lowest level (a sanitizer build) gets the slow devices'
        // panel, and PLAY ANYWAY goes on into the city.
        EXPECT_FALSE(intoTheCity);
        EXPECT_TRUE(world->Find("Benchmark/Result")->ActiveSelf()) << score;
        Tap("Benchmark/Result/PlayAnyway");
        ASSERT_TRUE(PlayIntoTheCity(30.f));
        EXPECT_TRUE(Detected());
        return;
    }
    ASSERT_TRUE(intoTheCity) << score;
    EXPECT_TRUE(Detected());
    const int expected = score > 95 ? 9 : score > 70 ? 8 : score > 50 ? 7 : 6;
    EXPECT_EQ(level, expected) << score;
    EXPECT_EQ(game::QualityManager::QualityLevel(), expected) << "score " << score;
    EXPECT_EQ(engine::Device().qualityLevel, 3) << "4096 MB: the high preset";
}

TEST_F(BenchmarkPlayTest, ADeviceShortOfMemoryPlaysOnAnywayFromTheSlowDevicesPanel) {
    engine::Device().systemMemoryMB = 512;
    ASSERT_NO_FATAL_FAILURE(Open("benchmark-slow"));
    EXPECT_FALSE(PlayIntoTheCity(3.f));
    engine::SceneObject* panel = world->Find("Benchmark/Result");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(game::QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());
    Tap("Benchmark/Result/PlayAnyway");
    EXPECT_TRUE(Detected());
    EXPECT_TRUE(PlayIntoTheCity(10.f));
}

}  // namespace
