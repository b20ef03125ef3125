// The daily bonus calendar: shown on the first start of a day, the cycle moving on one day per
// collection whatever the days missed, paid once a day across restarts, the reward lines of a
// day, and a stored position the cycle no longer holds.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/DailyBonusesManager.h"
#include "tests/game/progress/ProgressTest.h"
#include "tests/game/shell/store/StoreDays.h"

using namespace game;

namespace {

// Plays the daily bonus through several game starts on pinned dates. Open builds the player's
// values, the calendar and the manager, and runs the frame in which the manager decides whether to
// show itself; StartAt does the same after a restart on another day. The stored day index outlives
// a restart, which is how one start knows where the last one left off. Paid presses the collect
// button, while Selected, Collected and Lines read what the calendar displays.
class DailyBonusTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // The lists of bought items belong to ShopManager and not to an object of the test's
        // world, so an item given in one test would still count as bought in the next.
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        days.At(2026, 3, 10, 9);
    }
    void TearDown() override {
        ShopManager::BoughtItemsCoins().Clear();
        ProgressTest::TearDown();
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }

    // A game start: the player's values, a catalogue item to give, and the calendar (hidden
    // until the manager shows it) with `dayCount` days paying day i 100 × (i + 1) money and,
    // on day 2, 5 gems and the item.
    void Open(int dayCount = 7) {
        MakeInfoManager();
        cap = world->CreateObject("Cap").AddComponent<GameItem>();
        cap->ID = 77;
        cap->Type = ItemsTypes::Accessory;
        cap->ShopVariables.Name = "Cap";
        engine::SceneObject& calendar = world->CreateObject("Calendar");
        engine::SceneObject& list = Child(calendar, "List");
        engine::ScrollContent& scroll = *list.AddComponent<engine::ScrollContent>();
        content = &Child(list, "Content");
        scroll.Content.Reset(content->AddComponent<engine::RectLayout>());
        lines = &Child(calendar, "Reward");
        // The day button and the reward line are created outside Content and Reward, so counting
        // the children of those containers does not count a template.
        engine::SceneObject& day = world->CreateObject("Day");
        day.AddComponent<DailyBonusUIButton>()->Image.Reset(day.AddComponent<engine::Image>());
        day.SetActive(false);
        engine::SceneObject& line = world->CreateObject("Line");
        BonusInfoPrimitive& primitive = *line.AddComponent<BonusInfoPrimitive>();
        primitive.InfoText.Reset(line.AddComponent<engine::Text>());
        line.SetActive(false);
        calendar.SetActive(false);

        engine::SceneObject& host = world->CreateObject("Daily bonus");
        // The manager is added to an inactive host, which is switched on only after the days and
        // links are filled in; otherwise it could start with an empty cycle.
        host.SetActive(false);
        bonus = host.AddComponent<DailyBonusesManager>();
        for (int i = 0; i < dayCount; ++i) {
            DailyBonus b;
            b.Icon = icon;
            b.ReceivedIcon = received;
            b.Money = 100 * (i + 1);
            if (i == 2) {
                b.Gems = 5;
                b.Item.Reset(cap);
            }
            bonus->Bonuses.push_back(b);
        }
        bonus->BonusListRect.Reset(&scroll);
        bonus->EmptyBonus.Reset(&day);
        bonus->InfoPrimitivePrefab.Reset(&line);
        bonus->ContentContainer.Reset(lines);
        this->calendar = &calendar;
        host.SetActive(true);
        Frames(1);
    }
    // Another start of the game at the given local time.
    void StartAt(int day, int hour = 9) {
        Restart();
        // The date has to be set before Open, because the manager picks the day and shows or hides
        // the calendar during the frame Open runs.
        days.At(2026, 3, day, hour);
        Open();
    }
    // The money a press of the collect button pays.
    int32_t Paid() {
        // Only the difference is returned, so the result does not depend on the starting balance
        // or on earlier collections.
        const int32_t before = PlayerInfoManager::Money();
        bonus->ProceedCurrentBonus();
        return PlayerInfoManager::Money() - before;
    }
    bool CalendarShown() const { return calendar->ActiveSelf(); }
    int Collected() const {
        int n = 0;
        for (int i = 0; i < content->GetTransform().ChildCount(); ++i) {
            const auto* day = content->GetTransform().Child(i)->Owner().GetComponent<DailyBonusUIButton>();
            // A child without the button component is skipped before its image is touched. Sprites
            // are compared by pointer, so a day counts only when it shows the very `received`
            // sprite.
            n += day && day->Image->GetSprite() == received;
        }
        return n;
    }
    int Selected() const {
        const DailyBonusUIButton* selected = bonus->currentSelected.Get();
        // No selection gives -1, which cannot be mistaken for day 0.
        return selected ? selected->BonusID : -1;
    }
    // The texts come back in child order, so comparing the result checks the order of the lines as
    // well as their words.
    std::vector<std::string> Lines() const {
        std::vector<std::string> all;
        for (int i = 0; i < lines->GetTransform().ChildCount(); ++i)
            if (const auto* line = lines->GetTransform().Child(i)->Owner().GetComponent<BonusInfoPrimitive>())
                all.push_back(line->InfoText->GetText());
        return all;
    }

    store_test::PinnedDays days;
    // Two separate sprites, both without content: only their different pointers tell a waiting day
    // from a collected one.
    engine::SpritePtr icon = std::make_shared<engine::Sprite>();
    engine::SpritePtr received = std::make_shared<engine::Sprite>();
    DailyBonusesManager* bonus = nullptr;
    GameItem* cap = nullptr;
    engine::SceneObject* calendar = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* lines = nullptr;
};

TEST_F(DailyBonusTest, TheFirstStartShowsDayZeroAndCollectingPaysItOnce) {
    Open();
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(content->GetTransform().ChildCount(), 7);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Collected(), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Money: 100"});

    EXPECT_EQ(Paid(), 100);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(Paid(), 0) << "a second press the same day pays nothing";

    // Started again that evening: no calendar, and a press still pays nothing.
    StartAt(10, 22);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(Paid(), 0);
    // The index moved from 0 to 1 once, although the button was pressed three times. The default
    // of -1 would show that nothing had been stored.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>(DailyBonusesManager::BonusIndexKey, -1), 1);
}

TEST_F(DailyBonusTest, TheCycleMovesOnADayPerCollectionWhateverTheDaysMissed) {
    Open();
    // Days 0 to 3 collected on four days in a row.
    for (int day = 10; day <= 13; ++day) {
        // Open above already started the game on the 10th, so only the later days need a restart.
        if (day > 10) StartAt(day);
        ASSERT_TRUE(CalendarShown()) << "on the " << day << "th";
        // The 10th is day 0, so on the 12th day 2 is selected, two days are marked collected, and
        // 100 × (12 - 9) = 300 is paid.
        EXPECT_EQ(Selected(), day - 10);
        EXPECT_EQ(Collected(), day - 10);
        const int32_t gems = PlayerInfoManager::Gems();
        EXPECT_EQ(Paid(), 100 * (day - 9));
        EXPECT_EQ(PlayerInfoManager::Gems() - gems, day == 12 ? 5 : 0) << "day 2 pays its gems";
    }
    EXPECT_TRUE(ShopManager::BoughtAlredy(*cap)) << "and its item";
    // Two days skipped: the calendar goes on with day 4, days 0 to 3 marked collected.
    StartAt(16);
    EXPECT_TRUE(CalendarShown());
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(Collected(), 4);
    EXPECT_EQ(Paid(), 500);
    for (int day = 17; day <= 18; ++day) {
        StartAt(day);
        // The 17th pays day 5, 100 × 6 = 600, and the 18th pays day 6, 700, the last of the seven.
        EXPECT_EQ(Paid(), 100 * (day - 11));
    }
    // The last day collected: the cycle starts again and marks no day.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>(DailyBonusesManager::BonusIndexKey, -1), 0);
    StartAt(19);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Collected(), 0);
}

TEST_F(DailyBonusTest, ADaysRewardListsItsGemsMoneyAndItemInThatOrder) {
    Open();
    // Day 0 was selected when the calendar opened, so this also checks that the selection leaves
    // one button for another without anything being collected.
    bonus->SelectBonusUIButton(content->GetTransform().Child(2)->Owner().GetComponent<DailyBonusUIButton>());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Gems: 5", "Money: 300", "Cap"}));
    EXPECT_FLOAT_EQ(content->GetTransform().Child(2)->LocalScale().x, 1.3f);
    EXPECT_FLOAT_EQ(content->GetTransform().Child(0)->LocalScale().x, 1.f) << "the day selected before shrinks back";
    bonus->SelectBonusUIButton(content->GetTransform().Child(1)->Owner().GetComponent<DailyBonusUIButton>());
    // No frame runs between the selection and this reading, so the three lines of day 2 have to
    // leave the container at once.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Money: 200"}) << "the lines of the day before are gone";
}

TEST_F(DailyBonusTest, AStoredDayOutsideTheCycleStartsItAgainAndAnEmptyCyclePaysNothing) {
    // A cycle of seven days holds positions 0 to 6, so 12 is outside it. It is stored before Open
    // because the manager reads it as it starts.
    BaseProfile::StoreValue<int32_t>(12, DailyBonusesManager::BonusIndexKey);
    // The capture must exist before Open, during which the message is logged.
    engine::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("outside the cycle"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Paid(), 100);

    Restart();
    // The next day is used so that the hidden calendar comes from the empty cycle and not from a
    // bonus already collected today.
    days.At(2026, 3, 11, 9);
    Open(0);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(Paid(), 0);
    // Collecting day 0 above moved the index to 1, which a cycle of no days does not hold, so it
    // is back at 0.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>(DailyBonusesManager::BonusIndexKey, -1), 0);
}

}  // namespace
