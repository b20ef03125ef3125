// The ad break of the shipped city: after a minute of play the countdown runs on screen, then
// play pauses behind the break's panel until a finger on OK brings the interstitial, after
// which play goes on and the next minute starts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Text.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class TimerAdPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("timer-ad-play", 9u);
        ASSERT_FALSE(HasFatalFailure());
    }
    bool Shown(const char* path) {
        SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string CounterText() { return world->Find("TimerAd/Counter")->GetComponent<Text>()->GetText(); }
    LocalAdNetwork& Network() { return *OutsideServices::Of(*world).LocalAds(); }
};

TEST_F(TimerAdPlayTest, AfterAMinuteTheCountdownAndTheBreakPauseUntilOkBringsTheAd) {
    Frames(1);
    EXPECT_FALSE(Shown("TimerAd/Counter"));
    // A minute of 20 ms frames, and a little: the countdown is on.
    ASSERT_TRUE(FramesUntil(3100, [&] { return Shown("TimerAd/Counter"); }));
    EXPECT_GE(Time::GameTime(), 60.0);
    // Each number for a second, read half-way through it.
    Frames(25);
    EXPECT_EQ(CounterText(), "Ad is loading in: 3");
    EXPECT_FALSE(Shown("TimerAd/AdBreak"));
    Frames(50);
    EXPECT_EQ(CounterText(), "Ad is loading in: 2");
    Frames(50);
    EXPECT_EQ(CounterText(), "Ad is loading in: 1");
    Frames(50);
    EXPECT_FALSE(Shown("TimerAd/Counter"));
    ASSERT_TRUE(Shown("TimerAd/AdBreak"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Frames(500);
    EXPECT_TRUE(Shown("TimerAd/AdBreak")) << "the break waits for its OK";

    Tap("TimerAd/AdBreak/Ok");
    EXPECT_FALSE(Shown("TimerAd/AdBreak"));
    ASSERT_TRUE(FramesUntil(200, [&] { return Network().Shown().has_value(); }));
    EXPECT_EQ(Network().Shown()->placement, "gameplay_timer_ad");
    // The local ad closes by itself; play goes on.
    ASSERT_TRUE(FramesUntil(1000, [&] { return !Network().Shown().has_value(); }));
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_FALSE(Shown("TimerAd/Counter"));
}

}  // namespace
