/*
 * Drives the in-game ad break through its cycle: 60 s of play, a three-second countdown, then a
 * panel that pauses play until its OK asks for an interstitial. Timer builds the object tree,
 * Seconds moves the clock, and the tests read the panel, the counter text, the time scale and the
 * recorded map switches. Pauses, the map handler and the remote configuration are static, so a
 * test's leftovers can reach past its own world. Where an ad is to show, MakeServices comes before
 * the timer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"
#include "game/services/GameplayTimerAd.h"
#include "game/shell/GamePrefs.h"

using namespace game;

namespace {

class GameplayTimerAdTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        GameplayUtils::ClearPauses();
        // The handler captures this fixture, so TearDown has to clear it before the fixture is
        // gone; a later call would write into a dead vector.
        GamePrefs::HandleMap = [this](bool show) { maps.push_back(show); };
    }
    void TearDown() override {
        GamePrefs::HandleMap = nullptr;
        GameplayUtils::ClearPauses();
        AdsWorld::TearDown();
    }
    // The timer with its panel, OK button and countdown text, as the game scene has them.
    GameplayTimerAd& Timer() {
        engine::SceneObject& root = world->CreateObject("TimerAd");
        // Switched off until the references are wired, so the timer does not start with an empty
        // panel or counter.
        root.SetActive(false);
        engine::SceneObject& panel = world->CreateObject("AdBreak");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        engine::SceneObject& okButton = world->CreateObject("Ok");
        okButton.GetTransform().SetParent(&panel.GetTransform(), false);
        engine::SceneObject& counter = world->CreateObject("Counter");
        counter.GetTransform().SetParent(&root.GetTransform(), false);
        GameplayTimerAd* t = root.AddComponent<GameplayTimerAd>();
        t->ok.Reset(okButton.AddComponent<engine::Button>());
        t->adBreakPanel.Reset(&panel);
        t->adCounter.Reset(&counter);
        t->adCounterText.Reset(counter.AddComponent<engine::Text>());
        root.SetActive(true);
        return *t;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o->ActiveSelf(); }
    static std::string Counter(GameplayTimerAd& t) { return t.adCounterText->GetText(); }

    std::vector<bool> maps;
};

TEST_F(GameplayTimerAdTest, TheCountdownRunsAtTheEndOfThePeriodAndOkResumesAndStartsTheNext) {
    MakeServices();
    Network().Settings().closesByItself = false;
    engine::LogCapture log;
    GameplayTimerAd& t = Timer();
    // Stops 0.1 s short of the period, so that the checks in the loop fall 0.1 s after each
    // change: 60.1, 61.1 and 62.1 s, then 63.1 s for the panel.
    Seconds(59.9f);
    EXPECT_FALSE(Shown(t.adCounter));
    EXPECT_FALSE(Shown(t.adBreakPanel));
    for (const char* text : {"Ad is loading in: 3", "Ad is loading in: 2", "Ad is loading in: 1"}) {
        Seconds(0.2f);
        EXPECT_TRUE(Shown(t.adCounter)) << text;
        EXPECT_EQ(Counter(t), text);
        Seconds(0.8f);
    }
    Seconds(0.2f);
    EXPECT_FALSE(Shown(t.adCounter));
    EXPECT_EQ(Counter(t), "");
    EXPECT_TRUE(Shown(t.adBreakPanel));
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(maps, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Timerad_mrec"));

    // Paused, the break waits as long as it takes.
    Seconds(100.f);
    EXPECT_TRUE(Shown(t.adBreakPanel));

    t.ok->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("Show Interstitial: gameplay_timer_ad"));
    EXPECT_FALSE(Shown(t.adBreakPanel));
    EXPECT_EQ(maps, (std::vector<bool>{false, true}));
    // The controller's lead-in holds play for its two seconds, then the ad is on screen.
    Seconds(AdController::LeadInSeconds + 0.1f);
    ASSERT_TRUE(Network().Shown().has_value());
    Network().Close();
    Seconds(0.1f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // The next period runs from the OK.
    Seconds(59.f);
    EXPECT_FALSE(Shown(t.adCounter));
    Seconds(1.5f);
    EXPECT_TRUE(Shown(t.adCounter));
}

TEST_F(GameplayTimerAdTest, WithoutAnInterstitialAFreshPeriodStartsAndZeroTurnsTheTimerOff) {
    {
        engine::LogCapture log;
        GameplayTimerAd& t = Timer();  // no ad controller: nothing could show
        // With no controller the period ends at 60 s in one log line and starts over, so 120.5 s
        // in total give two lines and no panel.
        Seconds(60.5f);
        EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
        EXPECT_TRUE(log.Contains("Starting ad time again as inter is not available"));
        EXPECT_FALSE(Shown(t.adCounter));
        Seconds(60.f);
        EXPECT_EQ(log.Lines().size(), 2u) << "again at 120 s";
        EXPECT_FALSE(Shown(t.adBreakPanel));
        world->Destroy(&t.Owner());
    }
    MakeServices();
    for (const bool offMidway : {false, true}) {
        // Off from the start, or turned off by a fetch that comes while the period runs.
        KelmRemoteConfig::gameplay_timer_ad = offMidway ? 60 : 0;
        GameplayTimerAd& t = Timer();
        Seconds(30.f);
        KelmRemoteConfig::gameplay_timer_ad = 0;
        // 230 s in total is far past the 63 s at which a running timer would have opened its panel
        // and stopped the time scale.
        Seconds(200.f);
        EXPECT_FALSE(Shown(t.adCounter)) << offMidway;
        EXPECT_FALSE(Shown(t.adBreakPanel)) << offMidway;
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        world->Destroy(&t.Owner());
    }
}

TEST_F(GameplayTimerAdTest, PausedPlayStopsTheClockAndTheBreakGivesBackOnlyItsOwnPause) {
    MakeServices();
    Network().Settings().closesByItself = false;
    GameplayTimerAd& t = Timer();
    Seconds(30.f);
    GameplayUtils::PauseGame("PausePanel");
    Seconds(100.f);
    GameplayUtils::ResumeGame("PausePanel");
    // 30 s before the pause and 29 s after it make 59 s of play; 4.5 s more make 63.5, past the
    // period and the three-second countdown.
    Seconds(29.f);
    EXPECT_FALSE(Shown(t.adCounter)) << "the paused 100 s did not count";
    Seconds(4.5f);
    ASSERT_TRUE(Shown(t.adBreakPanel));

    // The pause panel opened over the break stays paused after the break's OK.
    GameplayUtils::PauseGame("PausePanel");
    t.ok->OnClick().Invoke();
    Seconds(AdController::LeadInSeconds + 0.1f);
    ASSERT_TRUE(Network().Shown().has_value());
    Network().Close();
    Seconds(0.1f);
    // The break's own pause is gone once the ad is closed, but PausePanel still holds its own, so
    // the scale stays 0 until that name is resumed too.
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    GameplayUtils::ResumeGame("PausePanel");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(GameplayTimerAdTest, ATimerGoneDuringTheBreakLeavesNoPauseBehind) {
    MakeServices();
    {
        GameplayTimerAd& t = Timer();
        Seconds(63.5f);
        ASSERT_EQ(engine::Time::TimeScale(), 0.f);
        world->Destroy(&t.Owner());
        Seconds(0.1f);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    }
    {
        // Taken away at once by a listener of the map switch as the break opens.
        GameplayTimerAd& t = Timer();
        // The handler is called with false as the break opens, from inside the timer's own step,
        // so the timer is destroyed while its code is still running. It replaces the recorder from
        // SetUp, and is cleared before t goes out of scope.
        GamePrefs::HandleMap = [&](bool show) {
            if (!show) world->DestroyImmediate(&t.Owner());
        };
        Seconds(63.5f);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        GamePrefs::HandleMap = nullptr;
    }
}

TEST_F(GameplayTimerAdTest, SwitchedOffMidCountdownItLeavesNoNumberAndStartsAFreshPeriodWhenBack) {
    MakeServices();
    GameplayTimerAd& t = Timer();
    Seconds(61.f);
    ASSERT_TRUE(Shown(t.adCounter));
    t.Owner().SetActive(false);
    Seconds(10.f);
    t.Owner().SetActive(true);
    // No frame has run since the switch back on, so the number must already be gone by now.
    EXPECT_FALSE(Shown(t.adCounter));
    Seconds(59.f);
    EXPECT_FALSE(Shown(t.adCounter)) << "a whole period from the switch back on";
    Seconds(1.5f);
    EXPECT_TRUE(Shown(t.adCounter));
}

TEST_F(GameplayTimerAdTest, AnInterstitialGoneDuringTheCountdownIsStillAskedForAndPlayGoesOn) {
    MakeServices();
    GameplayTimerAd& t = Timer();
    Seconds(61.f);
    ASSERT_TRUE(Shown(t.adCounter));
    // An ad closed a moment ago: the capping window now holds the next one back.
    controller->interstitialCappingTime = engine::Time::RealtimeSinceStartup();
    Seconds(2.5f);
    ASSERT_TRUE(Shown(t.adBreakPanel));
    engine::LogCapture log;
    t.ok->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("Show Interstitial: gameplay_timer_ad"));
    EXPECT_TRUE(log.Contains("--------Not Showing Inter Due To Time Capping.--------"));
    EXPECT_FALSE(Shown(t.adBreakPanel));
    // Checked without running a frame: with the ad held back there is no lead-in, and play resumes
    // within the OK.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
