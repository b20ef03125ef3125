/*
 * Drives the ad controller through start-up, failed loads, placement, the ads switch and removal.
 * Each test builds the services object with MakeServices, sets switches on the local ad network or
 * in static settings, then runs frames and reads the outcome from the controller, the network or
 * the log. Time moves only while frames run, so a check straight after a call sees just what that
 * call did at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalAnalytics.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"

using namespace game;
using engine::AdFormat;

namespace {

class AdControllerTest : public testing_support::AdsWorld {
protected:
    double Now() const { return world->GetClock().realtimeSinceStartup; }
};

TEST_F(AdControllerTest, ARetryWaitsTwoToThePowerOfItsFailuresUpToSixtyFourSeconds) {
    const std::vector<std::pair<int, double>> table = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempt, seconds] : table) EXPECT_DOUBLE_EQ(AdController::RetryDelay(attempt), seconds) << attempt;

    // A banner that keeps failing is asked for again after 2, 4, 8 and 16 s of real time,
    // also while play is paused; a load that succeeds starts the count again.
    Network().Settings().failLoads = true;
    Network().Settings().loadSeconds = 0.0;
    // With this flag set the banner goes through the controller's own network, so its failures are
    // counted in bannerRetryAttempt.
    CountryChecker::russiaCountry = true;
    MakeServices();
    GameplayUtils::PauseGame("Test");
    AdsManager::ShowBannerAD("banner");
    std::vector<double> gaps;
    double last = Now();
    int failures = 0;
    while (failures < 5) {
        const int before = controller->bannerRetryAttempt;
        Frames(1);
        if (controller->bannerRetryAttempt > before) {
            // The first failure has no earlier one to measure from, so five failures give four
            // gaps.
            if (failures > 0) gaps.push_back(Now() - last);
            last = Now();
            ++failures;
        }
        // The four waits add up to about 30 s; this limit ends the loop if the retries stop
        // coming.
        ASSERT_LT(Now(), 200.0);
    }
    ASSERT_EQ(gaps.size(), 4u);
    // Gap 0 lies between failures 1 and 2 and is the wait after attempt 1, hence i + 1. The
    // tolerance is three frames of 1/60 s.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], AdController::RetryDelay(int(i) + 1), 0.05) << i;
    Network().Settings().failLoads = false;
    // After the fifth failure the next try is up to 32 s away, so 40 s covers it.
    Seconds(40.f);
    EXPECT_EQ(controller->bannerRetryAttempt, 0);
    EXPECT_TRUE(controller->isBannerAdShowing);
    GameplayUtils::ResumeGame("Test");
}

TEST_F(AdControllerTest, TheCustomMediumRectangleSitsByTheSafeAreaAndTheBanner) {
    MakeServices(false);
    struct Case {
        AdController::CustomMrecPos anchor;
        bool useBanner;
        float offset, bannerHeight, x, y;
    };
    // Density 2, a safe area of 1080 x 1920 pixels.
    const Case cases[] = {
        {AdController::CustomMrecPos::Bottom, true, 70.f, 0.f, 120.f, 632.f},   // (1920 - 500) / 2 - 78
        {AdController::CustomMrecPos::Top, true, 70.f, 0.f, 120.f, 78.f},       // 1.3 x 60
        {AdController::CustomMrecPos::Bottom, false, 70.f, 0.f, 120.f, 640.f},  // 710 - 70
        {AdController::CustomMrecPos::Top, true, 70.f, 50.f, 120.f, 65.f},      // 1.3 x 50
    };
    for (const Case& c : cases) {
        controller->MrecPosition = c.anchor;
        controller->useBannerHeightForMrecOffset = c.useBanner;
        controller->mrecOffset = c.offset;
        // Pixels are divided by the density: x is (1080 / 2 - 300) / 2 = 120, and the lowest y is
        // 1920 / 2 - 250 = 710. A banner height of 0 counts as 60, and the 70 offset matters only
        // when the banner height is not used.
        const AdController::MrecPoint p = controller->CustomMrecPoint(1080.f, 1920.f, 2.f, c.bannerHeight);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y) << int(c.anchor) << " " << c.useBanner << " " << c.bannerHeight;
    }
}

TEST_F(AdControllerTest, BeforeTheServiceIsUpNothingIsAvailable) {
    MakeServices(false);
    Frames(2);
    EXPECT_FALSE(controller->isSdkInitialized);
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    EXPECT_FALSE(controller->IsRewardedAdAvailable());
    EXPECT_FALSE(controller->IsBannerAdReadyToLoad());
    Seconds(3.f);
    EXPECT_TRUE(controller->IsInterstitialAdAvailable());
    EXPECT_TRUE(controller->IsRewardedAdAvailable());
}

TEST_F(AdControllerTest, AdsSwitchedOffStopBannersAndInterstitialsButNotRewardedAds) {
    CountryChecker::russiaCountry = true;
    MakeServices();
    engine::Preferences().SetInt(AdConstants::AdsKey, 0);
    AdsManager::ShowBannerAD("banner");
    AdsManager::ShowMRecAD("Pause_mrec");
    AdsManager::ShowInterstitialAD("Inter_Pause");
    // An interstitial has a lead-in of two seconds, so the checks wait past it; earlier they would
    // hold even with ads on.
    Seconds(3.f);
    for (const auto& [unit, view] : Network().Views()) EXPECT_FALSE(view.shown) << unit;
    EXPECT_FALSE(Network().Shown());
    EXPECT_FALSE(AdsManager::IsInterstitialAvailable());
    int rewards = 0;
    AdsManager::ShowRewardedVideo("Health_btn", [&] { ++rewards; });
    ASSERT_TRUE(Network().Shown());
    EXPECT_EQ(Network().Shown()->format, AdFormat::Rewarded);
    Seconds(6.f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdControllerTest, TheDestroyedControllerLeavesNoCallbackOnTheService) {
    MakeServices();
    // The callbacks must be there first, or finding none after the destruction would prove
    // nothing.
    ASSERT_FALSE(Network().initialized.Empty());
    for (AdFormat f : {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        ASSERT_FALSE(Network().Events(f).loaded.Empty()) << int(f);
    // This takes the whole services object, so controller, analytics and second must not be used
    // from here on.
    world->DestroyImmediate(&controller->Owner());
    EXPECT_EQ(AdController::instance.Get(), nullptr);
    EXPECT_TRUE(Network().initialized.Empty());
    for (AdFormat f : {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        const engine::AdFormatEvents& e = Network().Events(f);
        EXPECT_TRUE(e.loaded.Empty() && e.loadFailed.Empty() && e.hidden.Empty() && e.revenuePaid.Empty() && e.clicked.Empty() &&
                    e.displayFailed.Empty() && e.rewardReceived.Empty() && e.displayed.Empty())
            << int(f);
    }
}

TEST_F(AdControllerTest, ASecondControllerGoesAndTheFirstStays) {
    MakeServices(false);
    engine::SceneObject& copy = world->CreateObject("Services copy");
    copy.AddComponent<AdController>();
    // The copy gets one frame to find the first controller and remove itself without counting a
    // session.
    Frames(1);
    EXPECT_EQ(AdController::instance.Get(), controller);
    EXPECT_EQ(engine::Preferences().GetInt(AdConstants::GameSessionKey), 1) << "one session counted";
}

TEST_F(AdControllerTest, NoDeviceIdentifierIsLoggedAndConsentWaitsForThePrivacyPanel) {
    // The capture opens before the services exist, so the lines logged during start-up are
    // searched too.
    engine::LogCapture log;
    MakeServices();
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find(engine::Device().deviceUniqueIdentifier), std::string::npos) << line.text;
    EXPECT_FALSE(Network().Consent());
    EXPECT_FALSE(Services().LocalAnalyticsFile()->Consent());
    AdController::SetUserConsent(true);
    EXPECT_TRUE(Network().Consent());
    EXPECT_TRUE(Services().LocalAnalyticsFile()->Consent());
    EXPECT_EQ(Network().ExtraParameter("pisw"), "true");
}

}  // namespace
