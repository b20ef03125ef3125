// The menu's rating dialog: the stars a tap lights (the star told by its object's name, held
// to the five stars), the closing words of a good rating, the store's review only for four or
// five stars, play held while it is up; the services' answer that opens it by the screen's
// shape; and the waiting screen of the store's sheet.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalStoreReview.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/InappReviewManager.h"
#include "game/services/rating/IOSRateMenuSupportManager.h"
#include "game/services/rating/NativeAndroidRateDialogListener.h"
#include "game/services/rating/PluginCallbacksTest.h"
#include "game/services/AdsWorld.h"

using namespace game;

namespace {

// Lit() counts stars by exact equality with kLit, so the two colours must stay different and the
// dialog must take over the look's colour unchanged.
const engine::Color kUnlit{0.3f, 0.3f, 0.3f, 1.f};
const engine::Color kLit{1.f, 0.8f, 0.1f, 1.f};

// Builds the dialog in code instead of loading its template, so a test can choose the star names.
// Pauses, the time scale and the device data are held outside the world and outlast it, which is
// why set-up and tear-down put them back by hand.
class RateDialogTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // A pause left over from another test would hold the time scale at 0 and upset the checks
        // that expect 1 after a dialog closes.
        GameplayUtils::ClearPauses();
    }
    void TearDown() override {
        GameplayUtils::ClearPauses();
        engine::Time::SetTimeScale(1.f);
        // RatePromptTest turns the screen to portrait; putting the default device back keeps that
        // from reaching the next test.
        engine::Device() = engine::DeviceInfo{};
        AdsWorld::TearDown();
    }

    // The object's name matters here: the dialog reads a star's number from it, and tests look
    // sprites up by it. An object made with active false is still a child of the parent, just
    // switched off.
    engine::SceneObject& Child(const std::string& name, engine::SceneObject& parent, bool active = true) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        o.SetActive(active);
        return o;
    }
    // A switched-off image that serves as a pattern: the dialog copies its sprite and colour onto
    // the stars. The sprite gets the object's own name, so a test can tell a lit star by "Active"
    // and an unlit one by "Passive".
    engine::Image* Look(const char* name, engine::SceneObject& parent, const engine::Color& colour) {
        engine::Image* image = Child(name, parent, false).AddComponent<engine::Image>();
        image->SetSprite(name);
        image->SetColor(colour);
        return image;
    }
    // A dialog as its template has it: five star buttons named "0" to "4" (or as given).
    NativeAndroidRateDialogListener& Dialog(std::vector<std::string> starNames = {"0", "1", "2", "3", "4"}) {
        engine::SceneObject& root = world->CreateObject("Dialog");
        // Kept off until every reference is set, since the listener needs its stars, panel and
        // buttons when it is switched on.
        root.SetActive(false);
        auto* d = root.AddComponent<NativeAndroidRateDialogListener>();
        d->passiveStar.Reset(Look("Passive", root, kUnlit));
        d->activeStar.Reset(Look("Active", root, kLit));
        d->title.Reset(Child("Title", root).AddComponent<engine::Text>());
        for (const std::string& name : starNames) {
            engine::SceneObject& star = Child(name, root);
            engine::Image* image = star.AddComponent<engine::Image>();
            image->SetColor(kUnlit);
            // Each star has its own button, because Tap() goes through the click handler and does
            // not call the dialog directly.
            star.AddComponent<engine::Button>();
            d->stars.emplace_back(image);
        }
        d->finalPanel.Reset(&Child("Final", root, false));
        d->rateButton.Reset(Child("Rate", root).AddComponent<engine::Button>());
        root.SetActive(true);
        // One frame lets the dialog start before a test reads its title, its rate button or the
        // time scale.
        Frames(1);
        return *d;
    }
    // Here star is the position in the list, not the number in the name. The two can differ: a tap
    // on position 4 named "Star1" gives index 1.
    static void Tap(NativeAndroidRateDialogListener& d, size_t star) {
        d.stars[star]->GetComponent<engine::Button>()->Click();
    }
    // Counts lit stars wherever they stand in the list, so a test that cares which ones are lit
    // has to look at their sprites as well.
    static int Lit(const NativeAndroidRateDialogListener& d) {
        int n = 0;
        for (const auto& s : d.stars) n += s->GetColor() == kLit ? 1 : 0;
        return n;
    }
    engine::LocalStoreReview& Store() { return *Services().LocalReview(); }
    // A missing key reads as 1, a rating still wanted; once the player has rated it is stored as
    // 0. After DeleteAll the player therefore counts as not having rated.
    int RateKey() { return engine::Preferences().GetInt(AdConstants::RateKey, 1); }
};

TEST_F(RateDialogTest, ATappedStarLightsItAndTheOnesBeforeItAndOnlyAGoodRatingGetsTheClosingWords) {
    struct Case {
        const char* name;
        int32_t index;  // -1: the tap is ignored
        bool warned;
    };
    // Names map to indexes 0 to 4. "Star1" gives 1 from the digit in it; "7" is past the last star
    // and is held to 4 with a warning; the twenty-digit number fits no 64-bit integer and must
    // also end at 4 instead of wrapping round. "Star" has no digit, so its tap is dropped with a
    // warning.
    const Case cases[] = {
        {"0", 0, false},       {"2", 2, false},    {"3", 3, false},       {"4", 4, false},
        {"Star1", 1, false},   {"7", 4, true},     {"99999999999999999999", 4, true},
        {"Star", -1, true},    {"", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("star named \"") + c.name + "\"");
        // A new capture for each case, so a warning from an earlier name cannot satisfy this one.
        engine::LogCapture log;
        // Only the last star's name changes, and that star is the one tapped. In the first case
        // two stars are named "0": the tap on the fifth lights just the first, which shows that
        // the name decides and not the position.
        NativeAndroidRateDialogListener& d = Dialog({"0", "1", "2", "3", c.name});
        EXPECT_EQ(d.title->GetText(), "Enjoying City");
        EXPECT_FALSE(d.rateButton->Interactable) << "nothing to rate before a star is chosen";
        Tap(d, 4);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Rate dialog: the star"), c.warned);
        if (c.index < 0) {
            // index reads 1 even though no star was chosen, so it cannot tell an ignored tap from
            // a two-star rating. The unlit stars and the disabled rate button do.
            EXPECT_EQ(d.index, 1);
            EXPECT_EQ(Lit(d), 0);
            EXPECT_FALSE(d.rateButton->Interactable);
        } else {
            EXPECT_EQ(d.index, c.index);
            // Stars 0 to index are lit, so index 2 means three lit stars.
            EXPECT_EQ(Lit(d), c.index + 1);
            EXPECT_EQ(d.stars[0]->GetSprite()->name, "Active");
            EXPECT_TRUE(d.rateButton->Interactable);
            // The closing words start at index 3, which is four stars.
            EXPECT_EQ(d.finalPanel->ActiveSelf(), c.index >= 3);
        }
        // Closing the dialog ends its pause, and the frame after it lets the object go before the
        // next case makes another "Dialog".
        d.laterBtnClicked();
        Frames(1);
    }
}

// A second tap must undo the first as well as add to it. Tapping position 4 lights five stars and
// shows the panel; tapping position 1 leaves stars 0 and 1 lit, gives star 4 its passive look
// again and hides the panel.
TEST_F(RateDialogTest, FewerStarsAfterAGoodRatingTakeTheClosingWordsAndTheLightsBack) {
    NativeAndroidRateDialogListener& d = Dialog();
    Tap(d, 4);
    ASSERT_TRUE(d.finalPanel->ActiveSelf());
    Tap(d, 1);
    EXPECT_EQ(Lit(d), 2);
    EXPECT_EQ(d.stars[4]->GetSprite()->name, "Passive");
    EXPECT_FALSE(d.finalPanel->ActiveSelf());
}

// Pauses are kept by owner, and time runs again when the last one ends. The dialog may therefore
// end just its own, whichever of its two buttons closes it: the first half uses "later", the
// second half the rate button.
TEST_F(RateDialogTest, PlayIsHeldWhileTheDialogIsUpAndOnlyItsOwnHoldGoesWithIt) {
    NativeAndroidRateDialogListener& d = Dialog();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    d.laterBtnClicked();
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(world->Find("Dialog"), nullptr);

    // Taken before the dialog opens, so two holds overlap; closing the dialog must leave this one
    // standing.
    GameplayUtils::PauseGame("Settings");
    NativeAndroidRateDialogListener& again = Dialog();
    Tap(again, 3);
    again.rateInStoreClicked();
    Frames(1);
    EXPECT_EQ(world->Find("Dialog"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the settings' pause is theirs to end";
    GameplayUtils::ResumeGame("Settings");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(RateDialogTest, RatingFourOrFiveStarsOpensTheStoreReviewAndAsksNoMore) {
    struct Case {
        size_t star;
        bool review;
    };
    // Positions count from zero: 2 is three stars and brings no review, 3 is four stars and does.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        // The stored answer and the static ad flag both outlast a case. Without this reset, the
        // four-star case would leave the five-star case with a player who had already rated.
        engine::Preferences().DeleteAll();
        AdConstants::IsAdWasShowing = false;
        engine::SceneObject& services = MakeServices(false);
        Frames(1);
        // Requests are compared as a difference, so the check does not depend on the count the
        // store begins with.
        const int before = Store().Requests();
        NativeAndroidRateDialogListener& d = Dialog();
        Tap(d, c.star);
        d.rateInStoreClicked();
        // The review request is not expected within the click itself; these frames give it time to
        // reach the store and the dialog time to go.
        Frames(12);
        EXPECT_EQ(Store().Requests() - before, c.review ? 1 : 0);
        EXPECT_EQ(RateKey(), c.review ? 0 : 1);
        EXPECT_EQ(AdConstants::IsAdWasShowing, c.review) << "the way back from the store's sheet skips the app-open ad";
        EXPECT_EQ(world->Find("Dialog"), nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        // The services object must be gone before the next round makes its own, or two copies
        // would be alive at once.
        world->Destroy(&services);
        Frames(1);
    }
}

// Adds what the prompt needs beyond the dialog itself: a template file for each screen shape and
// the component that answers the prompt. Each template is a bare canvas under its own name, so the
// name found in the world tells which shape was chosen, and the number of canvases tells how many
// dialogs were opened.
class RatePromptTest : public RateDialogTest {
protected:
    void SetUp() override {
        RateDialogTest::SetUp();
        // A dialog template of each shape, telling which was made.
        for (const char* name : {PluginCallbacksTest::LandscapeDialog, PluginCallbacksTest::PortraitDialog})
            testing_support::WriteFile(contentDir, std::string("Templates/") + name + ".json",
                                       std::string(R"({"name":")") + name + R"(","components":[{"type":"UI.Canvas"}]})");
    }
    // The frame lets the component start and begin listening; a prompt sent before that could go
    // unanswered.
    PluginCallbacksTest& Callbacks() {
        engine::SceneObject& services = MakeServices(false);
        auto* p = services.AddComponent<PluginCallbacksTest>();
        Frames(1);
        return *p;
    }
};

TEST_F(RatePromptTest, TheMenuPromptOpensTheDialogOfTheScreensShapeWhileARatingIsWanted) {
    Callbacks();
    engine::LogCapture log;
    MyAdsScript::PromptRateMenu();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rate event called"));
    // An object made from a template carries the template's name with "(Clone)" after it. The
    // device is still at its defaults here, and these count as landscape.
    EXPECT_NE(world->Find("NativeAndroidRateDialogMenu(Clone)"), nullptr);

    // Taller than wide, so the second prompt must pick the portrait template. The shape is read at
    // each prompt, not once at start.
    engine::Device().screenWidth = 1080;
    engine::Device().screenHeight = 1920;
    MyAdsScript::PromptRateMenu();
    EXPECT_NE(world->Find("PotraitNativeAndroidRateDialogMenu(Clone)"), nullptr);

    AdConstants::userHasRatedApp();
    // The earlier prompts logged the same line, so the capture must be emptied before its absence
    // means anything. Both ways in are then tried: the menu's event and a direct call.
    log.Clear();
    MyAdsScript::PromptRateMenu();
    PluginCallbacksTest::instance->promptReviewDialog();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Rate event called")) << "a player who rated is not asked again";
}

TEST_F(RatePromptTest, OneCopyAnswersAndItsCallsEndWithIt) {
    PluginCallbacksTest& first = Callbacks();
    engine::SceneObject& second = world->CreateObject("Services");
    // The second component sits on an object of its own, since the whole object goes with the
    // surplus copy.
    second.AddComponent<PluginCallbacksTest>();
    Frames(1);
    EXPECT_EQ(PluginCallbacksTest::Instance(), &first);
    EXPECT_EQ(world->FindObjectsOfType<PluginCallbacksTest>().size(), 1u) << "the second copy's object went";
    MyAdsScript::PromptRateMenu();
    // Had the second copy stayed subscribed, one prompt would have made two canvases.
    EXPECT_EQ(world->FindObjectsOfType<engine::Canvas>().size(), 1u) << "one prompt, one dialog";

    engine::LogCapture log;
    AdController::noRewardedVideoMethod.Invoke();
    AdController::cancelRewardedAdMethod.Invoke();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "========== Cancel Reward ================="));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No Rewards"));
    // Switching the object off must end its subscriptions, because the ad events are static and go
    // on without it.
    first.Owner().SetActive(false);
    log.Clear();
    AdController::cancelRewardedAdMethod.Invoke();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Cancel Reward")) << "switched off, it hears nothing";

    world->Destroy(&first.Owner());
    Frames(1);
    // This call also writes the error checked next, so it has to come first.
    EXPECT_EQ(PluginCallbacksTest::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "AdController instance is null. Make sure the instance is initialized before accessing it."));
}

TEST_F(RatePromptTest, ARemoteValueReachesTheCheckOnlyAsAWholeNumberOfItsKey) {
    PluginCallbacksTest& p = Callbacks();
    p.dummyRemoteKey = "Rate_us_popup";
    struct Case {
        const char* key;
        const char* value;
        int32_t expected;
        bool error;
    };
    // The cases share one component, so each value stays until another replaces it. Fractions are
    // cut towards zero: 12.9 gives 12, and -3.7 gives -3, not -4. "popup" is accepted as a part of
    // the key "Rate_us_popup". Text, a number too large for 32 bits and "nan" each log an error
    // and leave the 40 in place; a foreign key leaves it too, without an error.
    const Case cases[] = {
        {"Rate_us_popup", "12.9", 12, false}, {"Rate_us_popup", " -3.7 ", -3, false}, {"popup", "40", 40, false},
        {"Rate_us_popup", "soon", 40, true},  {"Rate_us_popup", "1e20", 40, true},   {"Rate_us_popup", "nan", 40, true},
        {"adDelayTime_sdk", "7", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        engine::LogCapture log;
        AdController::onFirebaseRemoteConfigSuccess.Invoke(std::map<std::string, std::string>{{c.key, c.value}});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "==============> Firebase Data Fetched => User Side <=============="));
        EXPECT_EQ(p.dummyDefaultRemoteValue, c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Error Occur: "), c.error);
    }
}

TEST_F(RateDialogTest, TheWaitingScreenHoldsPlayShowsOkAfterItsTimeAndLetsPlayOnWhenClosed) {
    engine::SceneObject& root = world->CreateObject("Waiting");
    root.SetActive(false);
    auto* w = root.AddComponent<IOSRateMenuSupportManager>();
    // The two texts start the wrong way round, loading hidden and OK shown, so the checks below
    // prove that the screen sets both itself.
    w->txt_Loading.Reset(Child("Loading", root, false).AddComponent<engine::Text>());
    w->txt_Ok.Reset(Child("Ok", root).AddComponent<engine::Text>());
    root.SetActive(true);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(w->txt_Loading->Owner().ActiveSelf());
    EXPECT_FALSE(w->txt_Ok->Owner().ActiveSelf());

    // The loading time runs out at 1.2 times real time: after 1 / 1.2 s, though play is held.
    Frames(45);
    EXPECT_TRUE(w->txt_Loading->Owner().ActiveSelf());
    // Another owner's pause that comes and goes must neither end the screen's hold nor stop its
    // clock. At 60 frames a second the change is due near frame 50: the 46 frames so far fall
    // short of it, and ten more pass it.
    GameplayUtils::PauseGame("Other");
    GameplayUtils::ResumeGame("Other");
    Frames(10);
    EXPECT_FALSE(w->txt_Loading->Owner().ActiveSelf());
    EXPECT_TRUE(w->txt_Ok->Owner().ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);

    w->okButtonCLicked();
    Frames(1);
    EXPECT_EQ(world->Find("Waiting"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
