/*
 * Checks what shows a stat on screen: a slider bar that can blink, a text, a list of icons, and an
 * effect at level-up. Where a component needs its links on waking, the object is built switched
 * off and then switched on, which is when the bar looks up its parts and logs what is missing. The
 * blink goes from the bar to an animator on a child image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/animation/Animator.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/LevelManager.h"
#include "game/progress/OnLevelUpEffectEnabler.h"
#include "game/progress/stats/StatBar.h"
#include "game/progress/stats/StatIconList.h"
#include "game/progress/stats/StatText.h"
#include "game/runtime/helpers/AutoDisable.h"
#include "support/TestWorld.h"

using namespace engine;
using game::StatBar;

namespace {

// Flash has no transition out, so once the trigger has fired the state stays and cannot be missed
// between two looks.
constexpr const char* kBlinkController = R"({
  "parameters": [ { "name": "Blink", "type": "Trigger" } ],
  "layers": [ { "name": "Base Layer", "states": [
    { "name": "Idle", "transitions": [ { "to": "Flash", "conditions": [ { "parameter": "Blink", "mode": "If" } ] } ] },
    { "name": "Flash" } ] } ] })";

class StatDisplayTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        testing_support::WriteFile(contentDir, "Animation/Blink.json", kBlinkController);
    }
    // A bar with its slider, a fill image, and a blinking child image with its animator.
    StatBar& Bar() {
        // The bar stays inactive until its slider, colour and children are in place, because it
        // looks for them on waking. Each call also points slider, fillImage, flashImage and
        // animator at the new bar, so after a second call they no longer speak for the first.
        SceneObject& bar = world->CreateObject("HealthBar");
        bar.SetActive(false);
        slider = bar.AddComponent<Slider>();
        SceneObject& fill = world->CreateObject("Fill");
        fill.GetTransform().SetParent(&bar.GetTransform());
        slider->FillRect.Reset(fill.AddComponent<RectLayout>());
        fillImage = fill.AddComponent<Image>();
        SceneObject& flash = world->CreateObject("Flash");
        flash.GetTransform().SetParent(&bar.GetTransform());
        flashImage = flash.AddComponent<Image>();
        animator = flash.AddComponent<Animator>();
        animator->SetController("Blink");
        auto* b = bar.AddComponent<StatBar>();
        b->DoSetColor = true;
        b->BarColor = Color{0.f, 0.5f, 1.f, 1.f};
        bar.SetActive(true);
        return *b;
    }
    // Frames until the animator shows the flash state; -1 after `limit`.
    int FlashesWithin(int limit) {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (animator->GetCurrentAnimatorStateInfo(0).IsName("Flash")) return i;
        }
        return -1;
    }

    Slider* slider = nullptr;
    Image* fillImage = nullptr;
    Image* flashImage = nullptr;
    Animator* animator = nullptr;
};

TEST_F(StatDisplayTest, BarShowsTheFractionScaledByItsFillPercent) {
    StatBar& bar = Bar();
    bar.fillAmountPercent = 0.8f;
    // Here the maximum comes first: 50 / 200 = 0.25, and 0.25 * 0.8 = 0.2 on the slider. 500 is
    // over the maximum and counts as a full 1, so the slider stops at 0.8.
    bar.Setup(200.f, 50.f);
    EXPECT_FLOAT_EQ(bar.dx, 0.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f * 0.8f);
    bar.SetCurrent(500.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_EQ(fillImage->GetColor(), (Color{0.f, 0.5f, 1.f, 1.f}));
}

TEST_F(StatDisplayTest, BarWithoutAMaximumShowsEmpty) {
    StatBar& bar = Bar();
    // 30 / 0 would be infinite, so the bar has to show 0 instead of the quotient.
    bar.max = 0.f;
    bar.current = 30.f;
    bar.UpdateDisplayValue();
    EXPECT_EQ(bar.dx, 0.f);
    EXPECT_EQ(slider->Value(), 0.f);
    EXPECT_FALSE(std::isnan(slider->Value()));
}

TEST_F(StatDisplayTest, BlinkAskedWhileHiddenPlaysOnceWhenShown) {
    StatBar& bar = Bar();
    Frames(2);
    // While hidden, the bar keeps the request in delayedBlink instead of playing it, and clears
    // the flag on being shown, so one change gives one blink. The colour is BarColor with its
    // alpha at 0.
    bar.Owner().SetActive(false);
    bar.OnChanged(-10.f);
    EXPECT_TRUE(bar.delayedBlink);
    EXPECT_EQ(flashImage->GetColor(), (Color{0.f, 0.5f, 1.f, 0.f})) << "the blink colour is set at once";
    bar.Owner().SetActive(true);
    EXPECT_FALSE(bar.delayedBlink) << "played, and not again at the next showing";
    EXPECT_GE(FlashesWithin(3), 0);
    EXPECT_EQ(flashImage->GetColor(), (Color{0.f, 0.5f, 1.f, 0.f}));

    // From here flashImage and animator belong to the second bar, which is visible and so blinks
    // without setting the flag.
    StatBar& shown = Bar();
    Frames(2);
    shown.BlinkGreen();
    EXPECT_FALSE(shown.delayedBlink);
    EXPECT_EQ(flashImage->GetColor(), (Color{0.f, 1.f, 0.f, 0.f}));
    EXPECT_GE(FlashesWithin(3), 0);
}

TEST_F(StatDisplayTest, BarLogsWhatItCannotFind) {
    LogCapture log;
    SceneObject& bare = world->CreateObject("Bare");
    bare.SetActive(false);
    auto* bar = bare.AddComponent<StatBar>();
    // Set before waking, because that is when the bar tries to colour its fill and finds no
    // rectangle.
    bar->DoSetColor = true;
    bare.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Slider"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't set the color because fillRect is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find blinkingAnimator"));
    EXPECT_FALSE(bar->Enabled());
    // Without an animator the request is dropped; kept in delayedBlink, it would wait for a
    // showing with nothing to play.
    bar->BlinkRed();  // nothing to blink
    EXPECT_FALSE(bar->delayedBlink);
}

TEST_F(StatDisplayTest, TextShowsWholeNumbers) {
    SceneObject& o = world->CreateObject("HealthText");
    auto* label = o.AddComponent<Text>();
    auto* text = o.AddComponent<game::StatText>();
    // Values are rounded to the nearest whole number, not cut: 99.6 shows as 100.
    for (auto [value, shown] : {std::pair{99.6f, "100"}, std::pair{42.4f, "42"}, std::pair{0.f, "0"}}) {
        text->SetCurrent(value);
        EXPECT_EQ(label->GetText(), shown) << value;
    }
    LogCapture log;
    auto* lonely = world->CreateObject("Lonely").AddComponent<game::StatText>();
    lonely->SetCurrent(3.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find Text"));
    EXPECT_FALSE(lonely->Enabled());
}

TEST_F(StatDisplayTest, IconListGivesTheFirstRecordOfAStatOrAnEmptyOne) {
    auto* list = world->CreateObject("Icons").AddComponent<game::StatIconList>();
    // Two records share Health: the search goes in list order and the first wins. CarHealth is not
    // listed, so the result is an empty record whose type is none, which a caller can test for.
    list->m_Details = {{nullptr, game::StatsList::Health, "Health"},
                       {nullptr, game::StatsList::Health, "Second"},
                       {nullptr, game::StatsList::Stamina, "Stamina"}};
    EXPECT_EQ(list->GetDefinition(game::StatsList::Health).statShowName, "Health");
    const game::StatIcon none = list->GetDefinition(game::StatsList::CarHealth);
    EXPECT_EQ(none.icon, nullptr);
    EXPECT_TRUE(none.statShowName.empty());
    EXPECT_EQ(none.statType, game::StatsList::none);
}

TEST_F(StatDisplayTest, LevelUpShowsTheEffectOnFootOnlyAndItEndsOnItsOwn) {
    auto* entry = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
    auto* levels = world->CreateObject("Levels").AddComponent<game::LevelManager>();
    SceneObject& effect = world->CreateObject("Sparkles");
    SceneObject& holder = world->CreateObject("LevelUpEffect");
    // The effect is linked before the holder wakes, because waking is what hides it and gives it
    // the AutoDisable that later ends it.
    holder.SetActive(false);
    holder.AddComponent<game::OnLevelUpEffectEnabler>()->Effect.Reset(&effect);
    holder.SetActive(true);
    EXPECT_FALSE(effect.ActiveSelf());
    ASSERT_NE(effect.GetComponent<game::AutoDisable>(), nullptr);
    Frames(1);
    entry->inVehicle = true;
    levels->OnLevelUpAction.Invoke();
    EXPECT_FALSE(effect.ActiveSelf());
    entry->inVehicle = false;
    levels->OnLevelUpAction.Invoke();
    EXPECT_TRUE(effect.ActiveSelf());
    // 110 frames of 0.02 s are 2.2 seconds, a little over the two.
    Frames(110, 0.02f);  // the AutoDisable's 2 s
    EXPECT_FALSE(effect.ActiveSelf());
}

}  // namespace
