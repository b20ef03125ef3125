// Device tiering of the shipped services object: a fresh start on an old phone with little
// memory gets the low-end set of ads from the built-in table; the usual phone keeps them all.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "game/services/AdConstants.h"
#include "game/services/DeviceSettingsManager.h"
#include "GameSceneFixture.h"

namespace {

class DeviceTieringPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        saved = engine::Device();
        game::AdConstants::ResetSwitches();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        engine::Device() = saved;
        game::AdConstants::ResetSwitches();
    }
    // The scene started until the ad controller has run tiering.
    void Start(const char* folder) {
        OpenGameScene(folder, 4u);
        ASSERT_FALSE(HasFatalFailure());
        game::DeviceSettingsManager* tiering = world->Find("Services")->GetComponent<game::DeviceSettingsManager>();
        ASSERT_NE(tiering, nullptr);
        ASSERT_TRUE(FramesUntil(100, [&] { return tiering->showProperity; }));
        EXPECT_TRUE(tiering->HasSettingsCopy());
    }
    engine::DeviceInfo saved;
};

TEST_F(DeviceTieringPlayTest, AnOldPhoneWithLittleMemoryGetsTheLowEndSet) {
    engine::Device().operatingSystem = "Android OS 8.1 / API-27";
    engine::Device().systemMemoryMB = 1536;
    Start("tiering-low-end");
    EXPECT_TRUE(game::AdConstants::isLowEndDevice);
    EXPECT_FALSE(game::AdConstants::limitAds);
    EXPECT_FALSE(game::AdConstants::showNativeBannerAd);
    EXPECT_FALSE(game::AdConstants::showApplovinAppOpen);
    EXPECT_TRUE(game::AdConstants::showInterstitialAd);
    EXPECT_TRUE(game::AdConstants::showRewardedAd);
    EXPECT_EQ(game::AdConstants::adDelay, 30);
}

TEST_F(DeviceTieringPlayTest, TheUsualPhoneKeepsEveryFormat) {
    Start("tiering-usual");
    EXPECT_FALSE(game::AdConstants::isLowEndDevice);
    EXPECT_FALSE(game::AdConstants::limitAds);
    for (bool on : {game::AdConstants::showBannerAd, game::AdConstants::showNativeBannerAd, game::AdConstants::showInterstitialAd,
                    game::AdConstants::showRewardedAd, game::AdConstants::showApplovinAppOpen})
        EXPECT_TRUE(on);
    EXPECT_EQ(game::AdConstants::adDelay, 1);
}

}  // namespace
