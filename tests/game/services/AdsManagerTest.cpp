/*
 * Checks the static AdsManager calls that game code uses, with and without a controller behind
 * them. With no controller a reward is granted on the spot and events are only logged; with one,
 * calls go on to the ad networks and the analytics file. The tests also cover which network a
 * banner goes to and when an interstitial counts as available.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalBannerNetwork.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"

using namespace game;

namespace {

class AdsManagerTest : public testing_support::AdsWorld {};

TEST_F(AdsManagerTest, WithoutTheControllerARewardIsGrantedBeforeTheCallReturnsAndNoEventLeaves) {
    engine::LogCapture log;
    int granted = 0;
    bool loggedBeforeGrant = false;
    // The callback looks into the log while it runs, which is how the test tells whether the
    // reward came before or after the line.
    AdsManager::ShowRewardedVideo("Health_btn", [&] {
        ++granted;
        loggedBeforeGrant = log.Contains("SHOW REWARDED AD");
    });
    // No frame has run since the request, so the grant happened inside the call itself.
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(loggedBeforeGrant) << "the reward runs first, then the line";
    EXPECT_TRUE(log.Contains("======================= SHOW REWARDED AD: Health_btn ======================="));
    AdsManager::ShowRewardedVideo("Stamina", nullptr);  // no callback: nothing to run

    // An analytics manager alone sends nothing: events leave only with the controller.
    world->CreateObject("Analytics").AddComponent<KelmAnalysisManager>()->sendAnalytics = true;
    AdsManager::LogEvent("Game_Play");
    EXPECT_TRUE(log.Contains("Events: Game_Play"));
    EXPECT_FALSE(log.Contains("Kelm_Firebase_Game_Play"));
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/" + engine::LocalAnalytics::FileName));
}

TEST_F(AdsManagerTest, WithTheControllerAndAnalyticsAnEventIsOneLineOfTheAnalyticsFile) {
    MakeServices();
    ASSERT_TRUE(analytics->sendAnalytics);
    AdsManager::LogEvent("Game_Play");
    AdsManager::LogEvent("Pause_Btn_Pressed");
    const std::string text = engine::Files::ReadText(dataDir + "/" + engine::LocalAnalytics::FileName).value_or("");
    EXPECT_NE(text.find("\"event\":\"Game_Play\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"event\":\"Pause_Btn_Pressed\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"consent\":false"), std::string::npos) << "no consent before the privacy panel";
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // Two lines for two events also shows that starting the services writes no event of its own.
    EXPECT_EQ(lines, 2u);
}

TEST_F(AdsManagerTest, TheBannerGoesToTheNetworkOfTheCountryAndTheMediumRectangleAlwaysToMediation) {
    MakeServices();
    second->InitializeAdMob();
    Seconds(3.f);
    // A unit that was never requested has no view, so the lookup treats a missing entry as not
    // shown.
    auto shown = [](engine::LocalAdNetwork& n, const std::string& unit) {
        auto it = n.Views().find(unit);
        return it != n.Views().end() && it->second.shown;
    };
    auto secondShown = [&] {
        // The cast holds only while the second network is the local one. The pointer can be null,
        // which also counts as not shown.
        auto* banner = static_cast<const engine::LocalBanner*>(second->bannerView.get());
        return banner && banner->Visible();
    };
    engine::LogCapture log;
    AdsManager::ShowBannerAD("banner");
    Seconds(2.f);
    EXPECT_TRUE(secondShown());
    EXPECT_FALSE(shown(Network(), AdsIds::BannerAdUnitId));
    EXPECT_TRUE(log.Contains("======================= Show Admob Banner ======================="));
    AdsManager::HideBannerAD();
    EXPECT_FALSE(secondShown());

    // The flag is read at each request, so changing it between two calls is enough to change the
    // network.
    CountryChecker::russiaCountry = true;
    AdsManager::ShowBannerAD("banner");
    Seconds(2.f);
    EXPECT_TRUE(shown(Network(), AdsIds::BannerAdUnitId));
    EXPECT_EQ(Network().Views().at(AdsIds::BannerAdUnitId).placement, "banner");
    EXPECT_FALSE(secondShown());
    EXPECT_TRUE(controller->isBannerAdShowing);
    EXPECT_TRUE(log.Contains("======================= Show Max Banner ======================="));

    for (bool flag : {true, false}) {
        CountryChecker::russiaCountry = flag;
        AdsManager::ShowMRecAD("Pause_mrec");
        Seconds(2.f);
        EXPECT_TRUE(shown(Network(), AdsIds::MRECBannerAdUnitId)) << flag;
        EXPECT_EQ(Network().Views().at(AdsIds::MRECBannerAdUnitId).placement, "Pause_mrec");
        // Hiding it here makes the second round prove its own showing instead of finding the
        // rectangle left by the first.
        AdsManager::HideMRecAD();
        EXPECT_FALSE(shown(Network(), AdsIds::MRECBannerAdUnitId));
    }
}

TEST_F(AdsManagerTest, AnInterstitialIsAvailableOnlyOnceTheCappingWindowHasPassed) {
    EXPECT_FALSE(AdsManager::IsInterstitialAvailable()) << "no controller";
    MakeServices();
    ASSERT_TRUE(AdsManager::IsInterstitialAvailable());
    // Setting the time by hand opens the same window that a closed ad would, without showing one.
    controller->interstitialCappingTime = world->GetClock().realtimeSinceStartup;
    const double closed = controller->interstitialCappingTime;
    while (world->GetClock().realtimeSinceStartup < closed + 9.9) Frames(1);
    EXPECT_FALSE(AdsManager::IsInterstitialAvailable()) << "still inside the 10 s window";
    while (world->GetClock().realtimeSinceStartup < closed + 10.0) Frames(1);
    // The window ends at 10 s: the loop above stops at the first frame at or past that mark.
    EXPECT_TRUE(AdsManager::IsInterstitialAvailable());
}

}  // namespace
