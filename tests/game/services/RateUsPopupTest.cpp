/*
 * Drives the rating prompt on simulated time, from the wait before it appears to a star tap and
 * its outcome: a thank-you panel for a low rating, or a store review and the popup's own removal
 * for a high one. The fixture assembles the popup from bare scene objects. The tests make the
 * services first, then the popup, advance the world and read the panels' active flags, the stored
 * preferences, the analytics file, the map calls and the captured log. The last test leaves the
 * popup out and asks the review manager directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalStoreReview.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsWorld.h"
#include "game/services/InappReviewManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/RateUsPopup.h"
#include "game/shell/GamePrefs.h"

using namespace game;

namespace {

class RateUsPopupTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        GameplayUtils::ClearPauses();
        GamePrefs::HandleMap = [this](bool show) { maps.push_back(show); };
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does; a later map
        // call would otherwise reach a dead object.
        GamePrefs::HandleMap = nullptr;
        // The time scale is global and one test sets it to 0, so it is put back here even when a
        // test ends early.
        engine::Time::SetTimeScale(1.f);
        GameplayUtils::ClearPauses();
        AdsWorld::TearDown();
    }
    // The popup with its background, rating panel, thank-you panel and five stars.
    engine::Ref<RateUsPopup> Popup() {
        engine::SceneObject& root = world->CreateObject("RateUs");
        // The root stays inactive while the references are filled in and is switched on last, so
        // the component is activated with its panels and stars already in place.
        root.SetActive(false);
        auto child = [&](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
            engine::SceneObject& o = world->CreateObject(name);
            o.GetTransform().SetParent(&parent.GetTransform(), false);
            o.SetActive(false);
            return o;
        };
        engine::SceneObject& bg = child("Background", root);
        engine::SceneObject& panel = child("Panel", bg);
        engine::SceneObject& thanks = child("ThankYou", bg);
        RateUsPopup* p = root.AddComponent<RateUsPopup>();
        p->rateUsBG.Reset(&bg);
        p->rateUsPanel.Reset(&panel);
        p->thankYouPanel.Reset(&thanks);
        for (int i = 0; i < RateUsPopup::StarCount; ++i) p->stars.emplace_back(&child("Gold", panel));
        root.SetActive(true);
        // A Ref rather than a raw pointer, because the popup can destroy itself; Get() then
        // returns null, which the tests check.
        return engine::Ref<RateUsPopup>(p);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o->ActiveSelf(); }
    // A popup showing its thanks still has its background on, so the two panels are tested as
    // well.
    static bool Asking(RateUsPopup& p) { return Shown(p.rateUsBG) && Shown(p.rateUsPanel) && !Shown(p.thankYouPanel); }
    static int GoldStars(RateUsPopup& p) {
        int n = 0;
        for (const auto& s : p.stars) n += Shown(s) ? 1 : 0;
        return n;
    }
    // Reads the analytics file afresh, one JSON object per line in file order, so back() is the
    // latest event. A missing file gives an empty list, on which back() must not be called.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        std::istringstream text(engine::Files::ReadText(dataDir + "/" + engine::LocalAnalytics::FileName).value_or(""));
        for (std::string line; std::getline(text, line);) names.push_back(nlohmann::json::parse(line)["event"]);
        return names;
    }
    engine::LocalStoreReview& Store() { return *Services().LocalReview(); }

    // The arguments of the map calls in order: false hides the map, true brings it back.
    std::vector<bool> maps;
};

TEST_F(RateUsPopupTest, TheFirstPromptComesAfter65SecondsOfPlayEvenWithThePeriodOff) {
    MakeServices();
    KelmRemoteConfig::Rate_us_popup = 0;
    engine::Ref<RateUsPopup> p = Popup();
    // 64 s of play, 30 s paused and 0.9 s more make 64.9 s on the clock, just short of 65; the
    // last 0.2 s brings it to 65.1.
    Seconds(64.f);
    // A pause stops the clock.
    GameplayUtils::PauseGame("test");
    Seconds(30.f);
    EXPECT_FALSE(Asking(*p));
    GameplayUtils::ResumeGame("test");
    Seconds(0.9f);
    EXPECT_FALSE(Asking(*p));
    Seconds(0.2f);
    ASSERT_TRUE(Asking(*p));
    EXPECT_EQ(GoldStars(*p), 0);
    EXPECT_EQ(engine::Preferences().GetInt(RateUsPopup::FirstTimeKey, 0), 1);
    EXPECT_EQ(maps, std::vector<bool>{false});

    p->HideMrec();
    EXPECT_FALSE(Shown(p->rateUsBG));
    EXPECT_EQ(maps, (std::vector<bool>{false, true}));
    Seconds(300.f);
    EXPECT_FALSE(Asking(*p)) << "a period of 0 never asks again";
    EXPECT_EQ(p->timerCount, 0.f);
}

TEST_F(RateUsPopupTest, ALowRatingThanksAfterHalfASecondOfRealTimeAndAsksAgainAPeriodAfterTheClose) {
    MakeServices();
    // With the first prompt marked as done, the regular period of 60 s applies instead of the 65 s
    // wait.
    engine::Preferences().SetInt(RateUsPopup::FirstTimeKey, 1);
    engine::Ref<RateUsPopup> p = Popup();
    Seconds(60.1f);
    ASSERT_TRUE(Asking(*p));

    // The prompt's own pause of play does not hold the answer: it waits in real time.
    engine::Time::SetTimeScale(0.f);
    // Star indexes start at 0, so index 2 lights three stars and counts as a low rating.
    p->StarClick(2);
    EXPECT_EQ(GoldStars(*p), 3);
    Seconds(0.4f);
    EXPECT_TRUE(Asking(*p));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(p->rateUsPanel));
    EXPECT_TRUE(Shown(p->thankYouPanel));
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(Events().back(), "Rate_US_Less_Then_4");
    EXPECT_EQ(engine::Preferences().GetInt(RateUsPopup::IsRatedKey, 0), 0);
    EXPECT_EQ(Store().Requests(), 0);

    // The clock rests while the thank-you panel is up.
    Seconds(100.f);
    EXPECT_TRUE(Shown(p->thankYouPanel));
    p->HideMrec();
    // Had the 100 s under the thank-you panel counted, the prompt would be back at once. Counted
    // from the close, 59.8 s is too early and 60.2 s is enough.
    Seconds(59.8f);
    EXPECT_FALSE(Shown(p->rateUsBG));
    Seconds(0.4f);
    EXPECT_TRUE(Asking(*p));
    EXPECT_EQ(GoldStars(*p), 0);
}

TEST_F(RateUsPopupTest, FourOrFiveStarsOpenTheStoreReviewAndThePromptIsGoneForGood) {
    struct Case {
        int32_t index;
        const char* event;
    };
    // Index 9 is past the last star and is held to 4, so it lights min(9, 4) + 1 = 5 stars and
    // logs the five-star event, with a warning besides.
    for (const Case c : {Case{3, "Rate_US_4_Star"}, Case{4, "Rate_US_5_Star"}, Case{9, "Rate_US_5_Star"}}) {
        SCOPED_TRACE(c.index);
        // Wipes the rated flag of the case before, which would make the new popup remove itself.
        engine::Preferences().DeleteAll();
        if (!controller) MakeServices();
        maps.clear();
        engine::LogCapture log;
        engine::Ref<RateUsPopup> p = Popup();
        p->ShowRateUI();
        // The services live through all the cases, so the review count is compared with its value
        // before the tap.
        const int requests = Store().Requests();
        p->StarClick(c.index);
        EXPECT_EQ(GoldStars(*p), std::min(c.index, 4) + 1);
        EXPECT_EQ(Events().back(), c.event);
        EXPECT_EQ(engine::Preferences().GetInt(RateUsPopup::IsRatedKey, 0), 1);
        EXPECT_EQ(maps, (std::vector<bool>{false, true}));
        // A second tap during the goodbye changes nothing.
        p->StarClick(4);
        // In the first case a counted second tap would leave the five-star event last; in the
        // others the single extra review request shows that it was ignored.
        EXPECT_EQ(Events().back(), c.event);
        // The goodbye lasts about a second: at 0.9 s the popup still exists, at 1.1 s it is gone.
        Seconds(0.9f);
        EXPECT_EQ(Store().Requests(), requests + 1);
        EXPECT_TRUE(log.Contains("Rate Us operation successfull"));
        ASSERT_TRUE(p.Get());
        Seconds(0.2f);
        EXPECT_FALSE(p.Get());
        EXPECT_EQ(c.index > 4, log.Contains(engine::LogLevel::Warning, "is not one of the five stars"));
    }
    // Rated: a later run's prompt takes itself away at once.
    engine::Ref<RateUsPopup> later = Popup();
    Frames(1);
    EXPECT_FALSE(later.Get());
}

TEST_F(RateUsPopupTest, AStarBelowTheFirstCountsAsOneStar) {
    MakeServices();
    engine::LogCapture log;
    engine::Ref<RateUsPopup> p = Popup();
    p->ShowRateUI();
    // A negative index is held to 0, which lights one star and takes the low-rating path; the
    // warning quotes the index as it was given.
    p->StarClick(-7);
    EXPECT_EQ(GoldStars(*p), 1);
    Seconds(0.6f);
    EXPECT_TRUE(Shown(p->thankYouPanel));
    EXPECT_EQ(Events().back(), "Rate_US_Less_Then_4");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "star -7 is not one of the five stars"));
}

TEST_F(RateUsPopupTest, AStoreErrorEndsTheReviewInTheLog) {
    MakeServices();
    engine::LogCapture log;
    Store().requestError = "PlayStoreNotFound";
    controller->GetComponent<InappReviewManager>()->showRateMenu();
    Seconds(0.5f);
    EXPECT_EQ(Store().Requests(), 1);
    EXPECT_EQ(Store().Launches(), 0);
    EXPECT_TRUE(log.Contains("<color=orange>PlayStoreNotFound</color>"));
    EXPECT_FALSE(log.Contains("Rate Us operation successfull"));

    // With the request error cleared, the second run gets as far as the launch and fails there.
    // The same log covers both runs, so the last check rules out a success line from either.
    Store().requestError.clear();
    Store().launchError = "ReviewFlowFailed";
    controller->GetComponent<InappReviewManager>()->showRateMenu();
    Seconds(0.5f);
    EXPECT_EQ(Store().Launches(), 1);
    EXPECT_TRUE(log.Contains("<color=orange>ReviewFlowFailed</color>"));
    EXPECT_FALSE(log.Contains("Rate Us operation successfull"));
}

}  // namespace
