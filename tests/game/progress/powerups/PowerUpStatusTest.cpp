/*
 * Checks the panel that lists running power-ups and the item that counts one of them down. The
 * panel reads StuffManager's running list when it wakes and at a check every two seconds, applies
 * its limit and threshold, and gives each power-up it takes an item made from the template. The
 * tests start their power-ups before building the panel, so its first look already finds them.
 */
#include <gtest/gtest.h>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/powerups/PowerUpTimeStatusItem.h"
#include "game/progress/powerups/PowerUpTimeStatusPanel.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/UIDescriptor.h"
#include "game/progress/powerups/PowerUpTest.h"

namespace progress_test {
namespace {

using game::PowerUpTimeStatusItem;
using game::PowerUpTimeStatusPanel;

class PowerUpStatusTest : public PowerUpTest {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        engine::SceneObject& tpl = engine::TemplateLibrary::Of(*world).Create("StatusItem");
        tpl.AddComponent<engine::RectLayout>();
        item = tpl.AddComponent<PowerUpTimeStatusItem>();
        engine::SceneObject& text = world->CreateObject("Timer");
        text.GetTransform().SetParent(&tpl.GetTransform(), false);
        item->TimerText.Reset(text.AddComponent<engine::Text>());
        engine::SceneObject& filler = world->CreateObject("Filler");
        filler.GetTransform().SetParent(&tpl.GetTransform(), false);
        item->Filler.Reset(filler.AddComponent<engine::Image>());
    }

    // Builds the panel on an inactive object so that it wakes only with its links and limits in
    // place. A 0 does not mean none: with maxShown 0 an item is still shown, and with minRemaining
    // 0 a power-up with its full 60 seconds is too.
    PowerUpTimeStatusPanel& Panel(int32_t maxShown = 0, int32_t minRemaining = 0) {
        engine::SceneObject& o = world->CreateObject("StatusPanel");
        o.SetActive(false);
        o.AddComponent<engine::RectLayout>();
        o.AddComponent<engine::Image>();
        auto& p = *o.AddComponent<PowerUpTimeStatusPanel>();
        p.RatioFitter.Reset(o.AddComponent<engine::AspectRatioFitter>());
        p.GridLayoutGroup.Reset(o.AddComponent<engine::GridLayout>());
        p.ContentContainer.Reset(o.GetComponent<engine::RectLayout>());
        p.StatusItemPrefab.object.Reset(&item->Owner());
        p.MaxShowedItemsCount = maxShown;
        p.MinRemainingDurationToShow = minRemaining;
        o.SetActive(true);
        return p;
    }
    // Hides the base fixture's Running, which asks whether an item runs; this one buys and starts
    // one. Timers are stored per id, so power-ups in one test need different ids.
    game::GameItemPowerUp& Running(int32_t id, int32_t units = 1) {
        game::GameItemPowerUp& p = Bought(units, id);
        p.Activate();
        return p;
    }

    PowerUpTimeStatusItem* item = nullptr;
};

TEST_F(PowerUpStatusTest, ThePanelShowsRunningPowerUpsUpToItsLimit) {
    game::GameItemPowerUp& a = Running(1);
    game::GameItemPowerUp& b = Running(2);
    Running(3);
    PowerUpTimeStatusPanel& panel = Panel(2);
    ASSERT_EQ(panel.TrackedPowerUps().size(), 2u);
    EXPECT_EQ(panel.TrackedPowerUps()[0].Get(), &a);
    EXPECT_EQ(panel.TrackedPowerUps()[1].Get(), &b);
    // The ratio is the number of shown items plus a half: 2.5 for two, 1.5 for one.
    EXPECT_FLOAT_EQ(panel.RatioFitter->AspectRatio, 2.5f);
    EXPECT_TRUE(panel.GridLayoutGroup->Enabled());
    PowerUpTimeStatusItem* shown = panel.StatusOf(&a);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform().Parent(), &panel.GetTransform());

    // Stopped ones are dropped at the next check, two seconds on.
    a.Deactivate();
    b.Deactivate();
    Play(0.1f);
    Play(2.f);
    EXPECT_EQ(panel.TrackedPowerUps().size(), 1u);
    EXPECT_FLOAT_EQ(panel.RatioFitter->AspectRatio, 1.5f);
    EXPECT_EQ(panel.StatusOf(&a), nullptr);
    // The third takes its place, with an item the pool had back.
    EXPECT_EQ(panel.TrackedPowerUps()[0].Get(), game::StuffManager::ActivePowerUps()[0].Get());
    // The first two have left the running list, so index 0 is the third.
    game::StuffManager::ActivePowerUps()[0]->Deactivate();
    Play(2.f);
    EXPECT_TRUE(panel.TrackedPowerUps().empty());
    EXPECT_FALSE(panel.GridLayoutGroup->Enabled());
    EXPECT_FALSE(panel.RatioFitter->Enabled());
    EXPECT_FALSE(panel.Owner().GetComponent<engine::Image>()->Enabled());
}

TEST_F(PowerUpStatusTest, WithAThresholdAPowerUpIsShownOnlyOnceItsTimeIsThatLow) {
    game::GameItemPowerUp& p = Running(1);  // 60 s
    PowerUpTimeStatusPanel& panel = Panel(0, 30);
    EXPECT_TRUE(panel.TrackedPowerUps().empty());
    Play(27.f);  // 33 s left
    EXPECT_TRUE(panel.TrackedPowerUps().empty());
    // 31 seconds played make ten portions, 60 - 30 = 30. The threshold includes its own value, so
    // exactly 30 is low enough.
    Play(4.f);  // 30 s left, and a check since
    EXPECT_EQ(p.RemainingDuration, 30);
    ASSERT_EQ(panel.TrackedPowerUps().size(), 1u);
}

TEST_F(PowerUpStatusTest, TheItemCountsDownInMinutesThenSeconds) {
    game::GameItemPowerUp& p = Running(1, 3);  // 180 s, Duration 60
    PowerUpTimeStatusItem& shown = *Panel().StatusOf(&p);
    struct Case {
        int32_t left;
        const char* text;
        float fill;
    } cases[] = {{150, "2m", 0.f}, {45, "45", 0.25f}, {7, "07", 1.f - 7.f / 60.f}};
    // 150 seconds show as whole minutes, 45 and 7 as seconds in two digits. The fill is the used
    // part of one unit's 60 seconds, not of the 180 bought: 1 - 45 / 60 = 0.25, while 1 - 150 / 60
    // is negative and shows as 0.
    for (const Case& c : cases) {
        p.RemainingDuration = c.left;  // further off than 4 s: the item takes the stored time
        Frames(1, 0.01f);
        EXPECT_EQ(shown.TimerText->GetText(), c.text) << c.left;
        EXPECT_NEAR(shown.Filler->FillAmount(), c.fill, 0.01f) << c.left;
    }
    // -0.5 and 0 are less than 4 s apart, so the item keeps its own time; 1 + 0.5 / 60 would
    // overfill and is held at 1.
    shown.remainingTime = -0.5f;
    p.RemainingDuration = 0;
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(shown.Filler->FillAmount(), 1.f);
}

TEST_F(PowerUpStatusTest, ATapShowsTheDescriptionWithTheTimeLeft) {
    engine::SceneObject& tip = world->CreateObject("Tooltip");
    tip.AddComponent<engine::RectLayout>();
    auto& descriptor = *tip.AddComponent<game::UIDescriptor>();
    engine::SceneObject& box = world->CreateObject("Box");
    descriptor.Container.Reset(box.AddComponent<engine::RectLayout>());
    descriptor.DescriptionText.Reset(box.AddComponent<engine::Text>());
    game::GameItemPowerUp& p = Running(1, 2);
    p.ShopVariables.Description = "Double damage";
    PowerUpTimeStatusItem& shown = *Panel().StatusOf(&p);
    // The text uses the item's own 75 seconds, though the power-up has 120. A frame run before the
    // tap would bring remainingTime back to the stored time, as the two are 45 apart.
    shown.remainingTime = 75.f;
    shown.ShowDescription();
    EXPECT_FALSE(box.ActiveSelf() && descriptor.DescriptionText->GetText() == "Double damage (01:15)");
    shown.ShowDescriptionOnClick = true;
    shown.ShowDescription();
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_EQ(descriptor.DescriptionText->GetText(), "Double damage (01:15)");
    // 14 frames of 0.2 s are 2.8 seconds, just inside the three; two more make 3.2 and close the
    // box.
    Frames(14, 0.2f);
    EXPECT_TRUE(box.ActiveSelf());
    Frames(2, 0.2f);  // 3 s of real time
    EXPECT_FALSE(box.ActiveSelf());
}

}  // namespace
}  // namespace progress_test
