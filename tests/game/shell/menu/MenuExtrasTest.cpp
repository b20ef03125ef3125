// The menu's extras: the follow-us bonus paid once, the rating panel's stars, the sound toggles
// and sliders over the stored volumes, the scrolling credits and the small interface effects.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/services/AdConstants.h"
#include "game/shell/effects/ChildArranger.h"
#include "game/shell/effects/PanelTimers.h"
#include "game/shell/effects/ScreenSpaceCamera.h"
#include "game/shell/effects/WinnerStarsController.h"
#include "game/shell/menu/CreditsManager.h"
#include "game/shell/menu/FollowUs.h"
#include "game/shell/menu/RateUsMenu.h"
#include "game/shell/menu/SoundControls.h"
#include "support/TestWorld.h"

namespace {

using game::SoundManager;

// Starts each test with no stored preferences and no pause held, because the stored bonus, rating
// and volumes as well as the pauses live outside the world and would otherwise leak from one test
// into the next.
class MenuExtrasTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Preferences().DeleteAll();
        game::GameplayUtils::ClearPauses();
    }
    // Pauses are dropped while the world still exists. The preferences are wiped after it is gone,
    // so anything its objects store while being torn down is wiped as well.
    void TearDown() override {
        game::GameplayUtils::ClearPauses();
        WorldTest::TearDown();
        engine::Preferences().DeleteAll();
    }
    // Makes a new object, switched on unless told otherwise. It is a maker and not a query about
    // visibility.
    engine::SceneObject& Shown(const char* name, bool active = true) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(active);
        return o;
    }
};

// The bonus is 2000, so 100 becomes 2100. The stored SocialBonus flag is what stops a second
// payment, and it is shared by the pages: the later visit goes to a different page and still pays
// nothing.
TEST_F(MenuExtrasTest, FollowingPaysTheBonusOnceAndTheTextSaysSo) {
    world->CreateObject("PlayerInfoManager").AddComponent<game::PlayerInfoManager>();
    // The player info component gets a frame to start before its money is set through the static
    // call.
    Frames(1);
    game::PlayerInfoManager::SetMoney(100);
    engine::SceneObject& o = world->CreateObject("FollowUs");
    engine::Text* text = o.AddComponent<engine::Text>();
    game::FollowUs* follow = o.AddComponent<game::FollowUs>();
    follow->bonusText.Reset(text);
    follow->vkPageAddress = "vk-page";
    // The text is filled in when the component starts, so the offer can be read after one frame;
    // the visit itself then changes the text immediately.
    Frames(1);
    EXPECT_EQ(text->GetText(), "follow us to get bonuses 2000");
    follow->openVkPage();
    EXPECT_EQ(game::PlayerInfoManager::Money(), 2100);
    EXPECT_EQ(text->GetText(), "follow us");
    EXPECT_TRUE(game::BaseProfile::ResolveValue<bool>("SocialBonus", false));
    follow->openFBPage();
    EXPECT_EQ(game::PlayerInfoManager::Money(), 2100) << "a second visit pays nothing";
}

// Ratings below four keep the button, show the thanks and leave the rating menu due again. Four
// and five store that the player has rated, which hides the button and makes a later request to
// open the panel do nothing.
TEST_F(MenuExtrasTest, FourOrFiveStarsOpenTheReviewAndHideTheButtonForGoodThreeThankAndKeepIt) {
    struct Case {
        int stars;
        bool buttonStays;
        const char* event;
    };
    for (const Case c : {Case{3, true, "Rate_US_Less_Then_4"}, {1, true, "Rate_US_Less_Then_4"}, {4, false, "Rate_US_4_Star"},
                         {5, false, "Rate_US_5_Star"}}) {
        // Forgets the rating stored by the case before. Without this the five-star case would find
        // the four-star answer and its panel would not open.
        engine::Preferences().DeleteAll();
        engine::SceneObject& panel = Shown("RatePanel", false);
        engine::SceneObject& thanks = Shown("Thanks", false);
        engine::SceneObject& button = Shown("RateButton");
        game::RateUsMenu* rate = world->CreateObject("Rate").AddComponent<game::RateUsMenu>();
        rate->rateUsPanel.Reset(&panel);
        rate->rateUsThanks.Reset(&thanks);
        rate->rateusBtn.Reset(&button);
        // The stars start switched on, so finding the first one off after the panel opens proves
        // that opening resets them.
        for (int i = 0; i < 5; ++i) rate->goldenStars.emplace_back(&Shown("Star"));
        Frames(1);
        EXPECT_TRUE(button.ActiveSelf());

        // Opening shows the panel, puts the stars out and pauses play, and the rating below must
        // undo that pause itself.
        rate->CheckScenerio();
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_FALSE(rate->goldenStars[0]->ActiveSelf());
        EXPECT_TRUE(game::GameplayUtils::OnPause());
        engine::LogCapture log;
        rate->RateUs(c.stars);
        EXPECT_FALSE(game::GameplayUtils::OnPause()) << "its own pause given back";
        // Stars are lit up to the rating, with indices one lower: for 3 stars index 2 is on and
        // index 3 stays off. With five there is no next star to look at, hence the condition
        // below.
        EXPECT_TRUE(rate->goldenStars[size_t(c.stars - 1)]->ActiveSelf());
        if (c.stars < 5) {
            EXPECT_FALSE(rate->goldenStars[size_t(c.stars)]->ActiveSelf());
        }
        EXPECT_EQ(button.ActiveSelf(), c.buttonStays) << c.stars;
        EXPECT_EQ(thanks.ActiveSelf(), c.buttonStays) << c.stars;
        EXPECT_EQ(game::AdConstants::shouldDisplayRateMenu(), c.buttonStays) << c.stars;
        EXPECT_TRUE(log.Contains(std::string("Events: ") + c.event)) << c.stars;
        // Eight frames of 0.02 s make 0.16 s, short of the 0.2 s delay, and three more make 0.22
        // s. The delay runs on game time, so it can pass only because the pause was given back
        // first.
        Frames(8, 0.02f);
        EXPECT_TRUE(panel.ActiveSelf()) << "0.2 s of game time first";
        Frames(3, 0.02f);
        EXPECT_FALSE(panel.ActiveSelf());
        if (!c.buttonStays) {
            // A fresh capture, so that the message must come from this second request.
            engine::LogCapture again;
            rate->CheckScenerio();
            EXPECT_TRUE(again.Contains("User has already rated"));
            EXPECT_FALSE(panel.ActiveSelf());
        }
        // Removes this case's component, with a frame for the destruction to take place, before
        // the next case builds its own.
        world->Destroy(&rate->Owner());
        Frames(1);
    }
}

TEST_F(MenuExtrasTest, TheSoundWidgetsChangeTheStoredVolumesAndFollowThem) {
    SoundManager& sound = SoundManager::instance();
    // Set before the widgets exist, so that they have to pick up the stored 0 when they start.
    sound.SetSoundValue(0.f);
    engine::SceneObject& sliderObject = world->CreateObject("SoundSlider");
    engine::Slider* slider = sliderObject.AddComponent<engine::Slider>();
    sliderObject.AddComponent<game::SoundSliderController>();
    engine::SceneObject& toggleObject = world->CreateObject("SoundToggle");
    engine::Toggle* toggle = toggleObject.AddComponent<engine::Toggle>();
    game::SoundButtonToggle* sound_toggle = toggleObject.AddComponent<game::SoundButtonToggle>();
    // The toggle is given the slider, which is how a click on the toggle can move the slider as
    // well as the volume.
    sound_toggle->ValueSlider.Reset(slider);
    Frames(1);
    EXPECT_FALSE(toggle->IsOn()) << "a stored 0 shows off";
    EXPECT_EQ(slider->Value(), 0.f);

    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(sound.GetSoundValue(), 0.5f) << "on from 0 is half";
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(game::BaseProfile::SoundVolume(), 0.5f);

    slider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(sound.GetSoundValue(), 0.7f);
    // Switching off does not remember the level: the volume goes from 0.7 to 0, and switching on
    // again gives the fixed 0.5 and not 0.7.
    toggle->SetIsOn(false);
    EXPECT_EQ(sound.GetSoundValue(), 0.f);
    EXPECT_EQ(slider->Value(), 0.f) << "off moves the slider to 0";
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(sound.GetSoundValue(), 0.5f);

    // From here the value is changed past the widgets, by the manager itself, and the toggle has
    // to follow at once with no frame in between.
    sound.SetSoundValue(0.f);
    EXPECT_FALSE(toggle->IsOn()) << "the toggle follows the value";
    sound.SetSoundValue(0.3f);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(game::BaseProfile::SoundVolume(), 0.3f) << "kept in the save store";
    // The sound manager is one shared instance, so the test leaves it at full volume.
    sound.SetSoundValue(1.f);
}

TEST_F(MenuExtrasTest, TheCreditsScrollAtTheirSpeedFadeAndPauseAfterTheLastLine) {
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Makes a rectangle 40 high under the canvas. Sharing one parent lets the anchored positions
    // of the start, end and sample be compared directly.
    auto rect = [&](const char* name, float y) -> engine::RectLayout* {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&canvas.GetTransform(), false);
        engine::RectLayout* r = o.AddComponent<engine::RectLayout>();
        r->SetSizeDelta({400.f, 40.f});
        r->SetAnchoredPosition({0.f, y});
        return r;
    };
    engine::RectLayout* sample = rect("Sample", 0.f);
    sample->Owner().AddComponent<engine::Text>();
    sample->Owner().SetActive(false);
    engine::RectLayout* start = rect("Start", -200.f);
    engine::RectLayout* end = rect("End", 200.f);
    engine::SceneObject& creditsObject = world->CreateObject("Credits");
    // Kept off while its fields are filled in, because switching it on is what reads them, adds
    // the closing lines and brings out the first text.
    creditsObject.SetActive(false);
    game::CreditsManager* credits = creditsObject.AddComponent<game::CreditsManager>();
    credits->CreditsLines = {"A", "B"};
    credits->ScrollSpeed = 4.f;
    credits->TextSample.Reset(sample);
    credits->StartTextPosition.Reset(start);
    credits->EndTextPosition.Reset(end);
    credits->CreditsPanel.Reset(&canvas);
    // Gives the engine a frame length of 0.02 s before the credits are switched on. The lifetime
    // is worked out from it: 4 units a frame is 200 a second, so the 400 units from start to end
    // take 2 s.
    Frames(1, 0.02f);
    creditsObject.SetActive(true);
    EXPECT_EQ(credits->CreditsLines.size(), 5u) << "\" \", \"Used music:\" and \" \" after the scene's lines";
    EXPECT_NEAR(credits->textLifeTime, 400.f / (4.f / 0.02f), 1e-3f) << "2 s from start to end";
    ASSERT_EQ(credits->initedTexts.size(), 1u);
    engine::Text* first = credits->initedTexts[0].first.Get();
    EXPECT_EQ(first->GetText(), "A");
    const engine::Vec2 from = first->Owner().GetComponent<engine::RectLayout>()->AnchoredPosition();
    Frames(5, 0.02f);
    // The speed is counted in units per frame and not per second: five frames at 4 move the text
    // by 20.
    EXPECT_FLOAT_EQ(first->Owner().GetComponent<engine::RectLayout>()->AnchoredPosition().y, from.y + 20.f) << "4 a frame";
    EXPECT_LT(first->GetColor().a, 1.f);

    // Five lines a line's height (40) apart: the last comes at frame 40, then 3 s of nothing.
    Frames(40, 0.02f);
    EXPECT_GT(credits->waitTimer, 2.5f);
    const size_t shown = credits->initedTexts.size();
    // Another 2 s still falls inside the pause. Lines already out may reach their end meanwhile,
    // so the count may fall but must not grow.
    Frames(100, 0.02f);
    EXPECT_LE(credits->initedTexts.size(), shown) << "no new line during the pause";
    // These 1.2 s carry the credits past the end of the pause, and lines appear again from the
    // first.
    Frames(60, 0.02f);
    EXPECT_EQ(credits->waitTimer <= 0.f || credits->currentLineIndex > 0, true);
    EXPECT_FALSE(credits->initedTexts.empty()) << "started over";

    // Switching the credits off removes the texts still on the way, so that showing them again
    // does not start among old lines.
    creditsObject.SetActive(false);
    Frames(1);
    EXPECT_TRUE(credits->initedTexts.empty());

    // Made without a speed, or in a frame of no length, nothing fades or divides.
    for (float speed : {0.f, 4.f}) {
        engine::SceneObject& still = world->CreateObject("StillCredits");
        still.SetActive(false);
        game::CreditsManager* c = still.AddComponent<game::CreditsManager>();
        c->CreditsLines = {"A"};
        c->ScrollSpeed = speed;
        c->TextSample.Reset(sample);
        c->StartTextPosition.Reset(start);
        c->EndTextPosition.Reset(end);
        c->CreditsPanel.Reset(&canvas);
        // Pairs each speed with the other factor: speed 0 gets a normal frame, speed 4 gets a
        // frame of length 0.
        Frames(1, speed > 0.f ? 0.f : 0.02f);
        still.SetActive(true);
        EXPECT_EQ(c->textLifeTime, 0.f) << speed;
        Frames(10, 0.02f);
        ASSERT_FALSE(c->initedTexts.empty());
        EXPECT_EQ(c->initedTexts[0].first->GetColor().a, 1.f) << speed;
        world->Destroy(&still);
        Frames(1);
    }
}

TEST_F(MenuExtrasTest, TheSmallInterfaceEffects) {
    game::WinnerStarsController* stars = world->CreateObject("Stars").AddComponent<game::WinnerStarsController>();
    for (int i = 0; i < 3; ++i) stars->Stars.emplace_back(&Shown("Star"));
    stars->OnCreate();
    EXPECT_FALSE(stars->Stars[0]->ActiveSelf());
    // The argument is a count and not an index: 2 lights indices 0 and 1 and leaves index 2 off.
    stars->SetStarts(2);
    EXPECT_TRUE(stars->Stars[1]->ActiveSelf());
    EXPECT_FALSE(stars->Stars[2]->ActiveSelf());

    engine::SceneObject& note = Shown("Note", false);
    // Added while the object is off, so the time starts with the activation below. The delay is 5
    // s despite the type's name: 240 frames make 4.8 s, 252 make 5.04 s.
    note.AddComponent<game::TurnOffIn10sec>();
    note.SetActive(true);
    Frames(240, 0.02f);
    EXPECT_TRUE(note.ActiveSelf());
    Frames(12, 0.02f);
    EXPECT_FALSE(note.ActiveSelf()) << "5 s after it was shown";

    engine::SceneObject& row = world->CreateObject("Row");
    game::ChildArranger* arranger = row.AddComponent<game::ChildArranger>();
    for (int i = 0; i < 3; ++i) world->CreateObject("Child").GetTransform().SetParent(&row.GetTransform(), false);
    arranger->spacing = 2.f;
    arranger->alignmentAxis = game::ChildArranger::Axis::Y;
    arranger->ArrangeChildren();
    // A child's place is its index times the spacing along the chosen axis, here 2 × 2 = 4 for the
    // third child.
    EXPECT_EQ(row.GetTransform().Child(2)->LocalPosition(), glm::vec3(0.f, 4.f, 0.f));
    // A value outside the enumeration gives no direction, so the children gather at the row's
    // origin instead of keeping their old places.
    arranger->alignmentAxis = game::ChildArranger::Axis(7);
    arranger->ArrangeChildren();
    EXPECT_EQ(row.GetTransform().Child(2)->LocalPosition(), glm::vec3(0.f));

    engine::SceneObject& canvasObject = world->CreateObject("Canvas");
    engine::Canvas* canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<game::ScreenSpaceCamera>();
    engine::Camera* camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
    // The camera is assigned after the component was added but before its first frame, and that
    // frame must clear the assignment.
    canvas->WorldCamera.Reset(camera);
    Frames(1);
    EXPECT_EQ(canvas->WorldCamera.Get(), nullptr);
}

}  // namespace
