/*
 * Follows full-screen ads from the request through the lead-in and showing to the close, and
 * checks what each close leaves behind. Requests go through AdsManager or straight to the
 * controller, the local network shows the ad, and the test presses close with Network().Close(). A
 * close decides the reward or the cancel, starts the ten-second capping window and lets one
 * app-open request be skipped. The order of closes and waits within a test therefore matters,
 * because each step inherits the window left by the one before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/WallClock.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"

using namespace game;
using engine::AdFormat;

namespace {

class AdFullScreenTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        MakeServices();
        // The ad stays up until the test calls Close(), so each test sets the exact time it was
        // watched.
        Network().Settings().closesByItself = false;
    }
    double Now() const { return world->GetClock().realtimeSinceStartup; }
    bool Showing(AdFormat f) { return Network().Shown() && Network().Shown()->format == f; }
};

TEST_F(AdFullScreenTest, ARewardRunsOnceAtTheCloseOfAWatchedAdAndNeverForOneClosedEarly) {
    struct Case {
        const char* name;
        float watch;  // seconds before the close button is pressed
        bool grants;  // the service reports the reward
        int rewards, cancels;
    };
    // A reward needs both enough watching and the service's report: 6 s with a report grants one,
    // 1 s is too short even with reports on, and 6 s without a report counts as a cancel.
    const Case cases[] = {{"watched", 6.f, true, 1, 0}, {"closed early", 1.f, true, 0, 1}, {"no reward reported", 6.f, false, 0, 1}};
    int cancels = 0;
    // One subscription serves every case, so the counter is cleared at the start of each round
    // instead of subscribing again.
    AdController::cancelRewardedAdMethod.Add(controller, [&] { ++cancels; });
    for (const Case& c : cases) {
        cancels = 0;
        Network().Settings().grantsRewards = c.grants;
        int rewards = 0;
        AdsManager::ShowRewardedVideo("Health_btn", [&] { ++rewards; });
        ASSERT_TRUE(Showing(AdFormat::Rewarded)) << c.name;
        Seconds(c.watch);
        EXPECT_EQ(rewards, 0) << c.name << ": not while the ad is on screen";
        Network().Close();
        EXPECT_EQ(rewards, c.rewards) << c.name;
        EXPECT_EQ(cancels, c.cancels) << c.name;
        Seconds(4.f);  // the next one loads, past the two seconds between rewarded ads
        EXPECT_EQ(rewards, c.rewards) << c.name;
    }
}

TEST_F(AdFullScreenTest, ARewardedAdWithoutACallbackIsShownAndClosedWithoutOne) {
    engine::LogCapture log;
    AdsManager::ShowRewardedVideo("Stamina", nullptr);
    EXPECT_TRUE(log.Contains("Your Reward Action is null User will not Get any Reward"));
    ASSERT_TRUE(Showing(AdFormat::Rewarded));
    Seconds(6.f);
    Network().Close();
    EXPECT_TRUE(log.Contains("-------- Gave Reward --------"));
    EXPECT_FALSE(Network().Shown());
}

TEST_F(AdFullScreenTest, ARewardedRequestTooSoonAfterTheLastAdShowsTheTryLaterAlert) {
    AdsManager::ShowRewardedVideo("Health_btn", [] {});
    Seconds(6.f);
    Network().Close();
    int none = 0;
    AdController::noRewardedVideoMethod.Add(controller, [&] { ++none; });
    int rewards = 0;
    // No frame has run since the close, so this request falls inside the two seconds kept between
    // rewarded ads.
    AdsManager::ShowRewardedVideo("Stamina", [&] { ++rewards; });
    EXPECT_FALSE(Network().Shown());
    ASSERT_TRUE(Services().LastAlert());
    EXPECT_EQ(Services().LastAlert()->title, "Try Later");
    EXPECT_EQ(Services().LastAlert()->message, "Ad is Not Available right now.");
    EXPECT_EQ(none, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdFullScreenTest, ARewardThatDestroysItsCallerAndTheControllerIsSurvived) {
    engine::SceneObject& button = world->CreateObject("HealthButton");
    engine::Ref<engine::SceneObject> caller(&button);
    // The callback holds a Ref and not a plain pointer, so after the button is destroyed it reads
    // as null instead of dangling.
    AdsManager::ShowRewardedVideo("Health_btn", [this, caller] {
        world->DestroyImmediate(caller.Get());
        world->DestroyImmediate(&controller->Owner());
    });
    Seconds(6.f);
    engine::LogCapture log;
    // The controller is destroyed inside its own close handling. The log line expected below shows
    // that the handling still runs to its end, so whatever follows the callback there must not
    // rely on the controller's members.
    Network().Close();
    EXPECT_FALSE(caller.Get());
    EXPECT_EQ(AdController::instance.Get(), nullptr);
    EXPECT_TRUE(log.Contains("-------- Gave Reward --------"));
    // More frames run so that work still scheduled for the destroyed objects would show up here.
    Seconds(1.f);
}

TEST_F(AdFullScreenTest, AnyFullScreenAdClosesTheCappingWindowForInterstitials) {
    // The rewarded ad's close caps interstitials for adDelayTime_sdk seconds.
    AdsManager::ShowRewardedVideo("Health_btn", [] {});
    Seconds(6.f);
    Network().Close();
    const double closed = Now();
    Seconds(3.f);
    engine::LogCapture log;
    AdsManager::ShowInterstitialAD("Inter_Pause");
    // Three seconds is longer than the two-second lead-in, so a request wrongly let through would
    // be on screen by now.
    Seconds(3.f);
    EXPECT_TRUE(log.Contains("--------Not Showing Inter Due To Time Capping.--------"));
    EXPECT_FALSE(Network().Shown());
    while (Now() < closed + 10.0) Frames(1);

    // Past the window the interstitial comes after its lead-in, and its close caps the next
    // interstitial and the next app-open (which the close's own skip lets by once).
    AdsManager::ShowInterstitialAD("Inter_Pause");
    // The lead-in takes 2 s, and the extra 0.1 s is six frames of margin.
    Seconds(2.1f);
    ASSERT_TRUE(Showing(AdFormat::Interstitial));
    EXPECT_EQ(Network().Shown()->placement, "Inter_Pause");
    Seconds(6.f);
    Network().Close();
    log.Clear();
    AdsManager::ShowInterstitialAD("Inter_Pause");
    EXPECT_TRUE(log.Contains("--------Not Showing Inter Due To Time Capping.--------"));
    // The first app-open request after the close only uses up the skip; the second one reaches the
    // capping check and is refused there.
    controller->ShowAppLovinAppOpen("AppOpenOnResume");
    EXPECT_FALSE(AdConstants::IsAdWasShowing) << "the skip after an ad is used up";
    controller->ShowAppLovinAppOpen("AppOpenOnResume");
    EXPECT_TRUE(log.Contains("----- Not Showing App Open Ad due to Time Capping. ------"));
    EXPECT_FALSE(Network().Shown());

    // The window is measured on the monotonic clock: the device's calendar clock moved on by
    // an hour (or back) opens nothing.
    for (auto by : {std::chrono::hours(1), std::chrono::hours(-2)}) {
        engine::WallClock::Advance(by);
        EXPECT_FALSE(controller->IsInterTimeComplete());
    }
    // The wall clock is shared by the whole process, so it is put back for the tests that follow.
    engine::WallClock::UseSystemClock();
}

TEST_F(AdFullScreenTest, TheLeadInPausesUnderItsOwnTokenAndLeavesAnotherPauseInPlace) {
    // Unpaused: play stops for the two seconds and runs again when the ad shows.
    AdsManager::ShowInterstitialAD("Inter_Pause");
    EXPECT_TRUE(GameplayUtils::IsPausedBy(AdController::LeadInPauseToken));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    engine::LogCapture log;
    // A request made during a lead-in is dropped, not queued: the ad that appears later still
    // carries the first placement.
    AdsManager::ShowInterstitialAD("Inter_Map_Close");
    EXPECT_FALSE(log.Contains("Show Interstitial: Inter_Map_Close =") && Showing(AdFormat::Interstitial));
    Seconds(2.1f);
    ASSERT_TRUE(Showing(AdFormat::Interstitial));
    EXPECT_EQ(Network().Shown()->placement, "Inter_Pause") << "the second request was refused";
    EXPECT_FALSE(GameplayUtils::AnyPause());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    Seconds(6.f);
    Network().Close();

    // Asked from the pause panel: play stays paused after the lead-in.
    Seconds(11.f);
    GameplayUtils::PauseGame("PausePanel");
    AdsManager::ShowInterstitialAD("Inter_Pause");
    Seconds(2.1f);
    ASSERT_TRUE(Showing(AdFormat::Interstitial));
    EXPECT_FALSE(GameplayUtils::IsPausedBy(AdController::LeadInPauseToken));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "the pause panel still holds play";
    GameplayUtils::ResumeGame("PausePanel");
}

TEST_F(AdFullScreenTest, AControllerGoneDuringTheLeadInGivesItsPauseBack) {
    AdsManager::ShowInterstitialAD("Inter_Pause");
    ASSERT_TRUE(GameplayUtils::IsPausedBy(AdController::LeadInPauseToken));
    world->DestroyImmediate(&controller->Owner());
    EXPECT_FALSE(GameplayUtils::AnyPause());
    // This runs past the moment the lead-in would have ended, to show that no ad comes from the
    // removed controller.
    Seconds(3.f);
    EXPECT_FALSE(Network().Shown());
}

TEST_F(AdFullScreenTest, AnAppOpenAdOfOneGameLeavesTheNextGameStartItsOwn) {
    controller->ShowAppLovinAppOpen("AppOpenOnResume");
    ASSERT_TRUE(Showing(AdFormat::AppOpen));
    Network().Close();
    // The player quits to a fresh start before the app came back from that ad.
    world = std::make_unique<engine::World>();
    // The skip flag is static and outlives the old world, so a new start has to clear it.
    // MakeServices also points controller at the new world's object; the old pointer died with its
    // world.
    MakeServices();
    controller->ShowAppLovinAppOpen("AppOpenOnResume");
    EXPECT_TRUE(Showing(AdFormat::AppOpen)) << "not skipped for an ad of the game before";
}

}  // namespace
