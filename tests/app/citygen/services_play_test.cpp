// The services object of the committed scenes: at the start the remote settings are read from
// the data folder, the second banner network comes up and the start banner is a strip at the
// bottom of the screen; the object stays across scene loads, one of it. The menu, the first
// scene, greets the player with the app-open ad.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/AdMediation.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBannerNetwork.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/RectLayout.h"
#include "game/services/AdController.h"
#include "game/services/KelmAdmobManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Runs the committed scenes in a new World for each test and checks what the ads, the banner and
// the remote settings did, reading static settings, singletons and the local ad networks. SetUp
// points preferences and the settings file at a temporary folder; a test writes its file there
// before it loads a scene, then lets time run in fixed steps so that delayed start-up work takes
// place. Log level, device record, preferences and remote settings outlive a World, so TearDown
// puts them back or closes them.
class ServicesPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        outputLevel = Log::OutputLevel();
        saved = Device();
        Files::SetDataPath(CITY_CONTENT_DIR);
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("services-play"));
        // The path comes from the persistent folder set just above, so the order of the two
        // matters.
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        world = std::make_unique<World>();
        PhysicsWorld::Install(*world);
    }
    void TearDown() override {
        // The world goes first, while the preferences are still open and the device record is
        // still the test's own, in case objects use them as they are destroyed.
        world.reset();
        Preferences().Close();
        Device() = saved;
        // These settings are static: an adDelayTime_sdk of 15 left by one test would fail the
        // check for 10 in another.
        game::KelmRemoteConfig::ResetToDefaults();
        Log::SetOutputLevel(outputLevel);
    }
    void Seconds(float s) {
        // One second is 20 frames of 0.05 s. The added half rounds to the nearest frame before the
        // cast cuts off the fraction: 3 s gives int(60.5), which is 60 frames.
        for (int i = 0; i < int(s * 20.f + 0.5f); ++i) world->Frame(0.05f);
    }

    DeviceInfo saved;
    LogLevel outputLevel = LogLevel::Info;
    std::unique_ptr<World> world;
};

TEST_F(ServicesPlayTest, TheGameStartsWithTheSettingsOfItsDataFolderAndTheBannerAtTheBottom) {
    // Written before the load, because the settings are read as the scene starts. The values
    // differ from the defaults, 15 against 10 for the delay, so a match shows that the file was
    // read.
    testing_support::WriteFile(Files::PersistentDataPath(), LocalRemoteConfig::FileName,
                               R"({"Inter_Pause": true, "adDelayTime_sdk": 15, "player_max_health": 500})");
    LogCapture log;
    // Drawn as in a window.
    LocalBannerNetwork& second = *OutsideServices::Of(*world).LocalBannerNetwork();
    // Set ahead of the load, so that the start banner already has a strip object to measure.
    second.Settings().drawsStrip = true;
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
    Seconds(3.f);
    EXPECT_TRUE(game::KelmRemoteConfig::Inter_Pause);
    EXPECT_EQ(game::KelmRemoteConfig::adDelayTime_sdk, 15);
    EXPECT_EQ(game::KelmRemoteConfig::player_max_health, 500);
    EXPECT_TRUE(log.Contains("======================= Show Admob Banner ======================="));

    game::KelmAdmobManager* manager = game::KelmAdmobManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->bannerView, nullptr);
    SceneObject* strip = second.Strip(*manager->bannerView);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    const auto corners = strip->GetComponent<RectLayout>()->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite; the smaller y is the lower edge whichever of them
    // holds it, and the absolute difference in x is the width.
    EXPECT_NEAR(std::min(corners[0].y, corners[2].y), 0.f, 1.f) << "on the bottom edge";
    EXPECT_NEAR(std::abs(corners[2].x - corners[0].x), float(Device().screenWidth), 2.f) << "across the screen";

    // Back into the city: the same services, one of them.
    game::AdController* controller = game::AdController::instance.Get();
    ASSERT_NE(controller, nullptr);
    // The scene is loaded a second time with its own services object in it. The same pointer and a
    // count of one show that the first controller stayed and no second one remained.
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
    Seconds(1.f);
    EXPECT_EQ(game::AdController::instance.Get(), controller);
    EXPECT_EQ(world->FindObjectsOfType<game::AdController>().size(), 1u);
}

TEST_F(ServicesPlayTest, WithoutASettingsFileTheGameKeepsItsDefaults) {
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
    Seconds(3.f);
    EXPECT_FALSE(game::KelmRemoteConfig::Inter_Pause);
    EXPECT_EQ(game::KelmRemoteConfig::adDelayTime_sdk, 10);
    ASSERT_NE(game::AdController::instance.Get(), nullptr);
    // The start has to finish without the file too, not just leave the values alone.
    EXPECT_TRUE(game::AdController::instance->isSdkInitialized);
}

TEST_F(ServicesPlayTest, TheMenuOpensWithTheAppOpenAdOnceAndThenTheGameGoesOn) {
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Menu"), nullptr);
    LocalAdNetwork& ads = *OutsideServices::Of(*world).LocalAds();
    bool shown = false;
    // Waits at most 80 frames, 4 s, and stops on the first frame with an app-open ad, so the test
    // does not depend on the exact delay. Shown() is tested before the format is read, since there
    // may be no ad yet.
    for (int i = 0; i < 80 && !shown; ++i) {
        world->Frame(0.05f);
        shown = ads.Shown() && ads.Shown()->format == AdFormat::AppOpen;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(ads.Shown()->placement, "AppOpenFirstTime");
    Seconds(6.f);
    EXPECT_FALSE(ads.Shown()) << "closed by itself, headless";
    // Into the city and back to the menu: no second app-open ad on the way.
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
    Seconds(2.f);
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Menu"), nullptr);
    Seconds(4.f);
    EXPECT_FALSE(ads.Shown());
}

}  // namespace
