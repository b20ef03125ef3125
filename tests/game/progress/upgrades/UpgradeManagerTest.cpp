/*
 * Checks buying stat levels with upgrade points, from the level gate up to the row and tab objects
 * in the scene. An UpgradeElement names a stat and passes the request to the UpgradeManager, which
 * tests the stat's top level, the points and the player level before anything changes. A
 * successful upgrade lowers the points in PlayerInfoManager and saves the new level through
 * StatsManager, whose registered instance then resizes and refills stamina. The tests share the
 * preference store and the registered instances, so levels and points are set before the call
 * under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/ProgressTest.h"
#include "game/progress/stats/StatsManager.h"
#include "game/progress/upgrades/UpgradeElement.h"
#include "game/progress/upgrades/UpgradeManager.h"

using namespace engine;
using namespace game;
using progress_test::ProgressTest;

namespace {

// Entry i is the player level needed to raise a stat that stands at level i, so going from stat
// level 1 to 2 takes player level 5.
const std::vector<int32_t> kLevels = {1, 5, 10, 15, 20, 25};

struct GateCase {
    const char* name;
    std::vector<int32_t> table;
    int32_t playerLevel;
    // The level the stat has now, not the one being bought; it is the index into the table.
    int32_t statLevel;
    bool allowed;
};

class GateTable : public testing::TestWithParam<GateCase> {};

TEST_P(GateTable, ThePlayerLevelOpensTheNextStatLevel) {
    const GateCase& c = GetParam();
    EXPECT_EQ(LevelAllowsStatUpgrade(c.table, c.playerLevel, c.statLevel), c.allowed);
}

// With kLevels and stat level 1 the entry is 5, so player level 4 is refused and 5 accepted: the
// bound is inclusive. The table {3, 5} shows that even the first purchase is gated, since 2 is
// below entry 0. An empty table gates nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, GateTable,
    testing::Values(GateCase{"EmptyTableAllowsAll", {}, 1, 4, true},
                    GateCase{"BelowTheEntryOfTheStatLevel", kLevels, 4, 1, false},
                    GateCase{"AtTheEntryOfTheStatLevel", kLevels, 5, 1, true},
                    GateCase{"FirstLevelNeedsTheFirstEntry", {3, 5}, 2, 0, false},
                    GateCase{"FromTheLastEntryOnEverythingIsOpen", kLevels, 25, 0, true},
                    GateCase{"JustBelowTheLastEntry", kLevels, 24, 5, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(GateTableLimits, AStatLevelOutsideTheTableReadsItsNearestEnd) {
    LogCapture log;
    EXPECT_FALSE(LevelAllowsStatUpgrade(kLevels, 20, 9));  // entry 5: needs 25
    EXPECT_TRUE(LevelAllowsStatUpgrade(kLevels, 1, -2));   // entry 0: needs 1
    // The error is logged for an index outside the table whether the answer is yes or no.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("stat level 9 is outside LevelPerStatLevel (6 entries); entry 5 is used"));
}

// Sets up one manager, one stamina row and a StatsManager that is already initialised. The stats
// member registers itself as the instance, so it has to live as long as the test body that saves
// levels through the static calls.
class UpgradeTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        MakeInfoManager();
        upgrades = world->CreateObject("Upgrades").AddComponent<UpgradeManager>();
        upgrades->LevelPerStatLevel = kLevels;
        element = world->CreateObject("StaminaRow").AddComponent<UpgradeElement>();
        element->stat = StatsList::Stamina;
        element->panel = PanelsList::Personage;
        // The row goes in before Init, which would otherwise find no stamina table and leave the
        // bar empty.
        stats.upgradeValues.push_back(StaminaTable());
        stats.Init();
    }
    static StatsMas StaminaTable() {
        StatsMas entry;
        entry.name = "Stamina";
        entry.stat = StatsList::Stamina;
        // With the default refill time of 60 seconds, level 0 gives 60 / 60 = 1 per second and
        // level 1 gives 90 / 60 = 1.5.
        entry.values = {60.f, 90.f, 120.f, 150.f, 180.f, 240.f};
        return entry;
    }

    UpgradeManager* upgrades = nullptr;
    UpgradeElement* element = nullptr;
    StatsManager stats;
};

TEST_F(UpgradeTest, AnUpgradeSpendsAPointStoresTheLevelAndRefillsStamina) {
    PlayerInfoManager::SetUpgradePoints(2);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 60.f);
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 1.f);

    // A nearly empty bar makes the refill visible: after the upgrade Current must equal the new
    // maximum of 90, not 10.
    stats.stamina.Current = 10.f;
    element->Upgrade();

    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 1);
    EXPECT_EQ(Stored("Stamina"), StoredInt(1));
    EXPECT_EQ(stats.upgradeValues[0].SpentPoints, 1);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 90.f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 90.f);
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 1.5f);
}

struct RefusalCase {
    const char* name;
    int32_t points;
    int32_t playerLevel;
    int32_t statLevel;
    // The text expected in the log, and only while debug output is on.
    const char* message;
};

class RefusalTable : public UpgradeTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTable, ARefusedUpgradeChangesNothingAndSaysWhyWithDebugOutput) {
    const RefusalCase& c = GetParam();
    PlayerInfoManager::SetUpgradePoints(c.points);
    PlayerInfoManager::SetLevel(c.playerLevel);
    StatsManager::SaveStat(StatsList::Stamina, c.statLevel);
    // Taken after SaveStat, which has already resized stamina for the case's stat level.
    const float max = stats.stamina.Max;

    // The refusal runs twice, silent and then with debug output, and the checks after the loop
    // cover both runs. The flag may change the log but not the outcome.
    for (bool debug : {false, true}) {
        GameManager::ShowDebugs = debug;
        LogCapture log;
        upgrades->Upgrade(*element);
        EXPECT_EQ(log.Contains(LogLevel::Info, c.message), debug);
    }
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), c.points);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), c.statLevel);
    EXPECT_FLOAT_EQ(stats.stamina.Max, max);
}

// Each case breaks one condition and satisfies the others. The first has player level 50 but no
// points, the second has points but level 4 where entry 1 needs 5, and the third stands at level
// 5, the last of six values. Missing points and a low level share one message.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTable,
    testing::Values(RefusalCase{"NoPoints", 0, 50, 1, "Not enught upgrade points or not Enough Level For Stat Uping"},
                    RefusalCase{"LevelTooLow", 3, 4, 1, "Not enught upgrade points or not Enough Level For Stat Uping"},
                    RefusalCase{"StatAtTheTop", 3, 50, 5, "max lvl for this stat"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(UpgradeTest, TheRowsBarShowsTheStoredLevelAndFollowsEachUpgrade) {
    StatsManager::SaveStat(StatsList::Stamina, 2);
    PlayerInfoManager::SetLevel(50);
    PlayerInfoManager::SetUpgradePoints(1);
    SceneObject& row = world->CreateObject("Row");
    auto* bar = row.AddComponent<Slider>();
    // The bar counts stat levels, whose top is 5.
    bar->MaxValue = 5.f;
    element->progressBar = bar;
    // The stored level reaches the bar when the row starts, so it must be saved before this frame.
    Frames(1);  // the row starts
    EXPECT_FLOAT_EQ(bar->Value(), 2.f);
    element->Upgrade();
    EXPECT_FLOAT_EQ(bar->Value(), 3.f);
    element->Upgrade();  // no points left: the bar stays
    EXPECT_FLOAT_EQ(bar->Value(), 3.f);
}

struct ButtonCase {
    int32_t playerLevel;
    int32_t statLevel;
    // The expected opacity of the button image: 0.3 when dimmed, 1 when open.
    float alpha;
};

class ButtonTable : public UpgradeTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTable, TheButtonIsDimmedWhileThePlayerLevelKeepsTheNextStatLevelShut) {
    PlayerInfoManager::SetLevel(GetParam().playerLevel);
    StatsManager::SaveStat(StatsList::Stamina, GetParam().statLevel);
    auto* image = world->CreateObject("Button").AddComponent<Image>();
    element->ButtonImage = image;
    element->UpdateButtonImage();
    EXPECT_FLOAT_EQ(image->GetColor().a, GetParam().alpha);
    // Dimming goes through alpha alone; the red channel keeps its full value.
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.f);
}

// Stat level 1 needs player level 5, so 4 dims the button and 5 does not. The last case stays
// bright although the stat is at its top, because the dimming looks at the player level and not at
// whether a level is left to buy.
INSTANTIATE_TEST_SUITE_P(Levels, ButtonTable,
                         testing::Values(ButtonCase{4, 1, 0.3f}, ButtonCase{5, 1, 1.f}, ButtonCase{1, 0, 1.f},
                                         ButtonCase{30, 5, 1.f}));

TEST_F(UpgradeTest, AnEmptyLevelTableAllowsEveryUpgrade) {
    // With kLevels in place the fifth purchase would read entry 4 and need player level 20.
    upgrades->LevelPerStatLevel.clear();
    PlayerInfoManager::SetUpgradePoints(5);
    for (int i = 0; i < 5; ++i) element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 5);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 240.f);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
}

TEST_F(UpgradeTest, StatLevelsSurviveARestart) {
    PlayerInfoManager::SetUpgradePoints(1);
    element->Upgrade();
    Restart();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 1);
}

TEST_F(UpgradeTest, ASpentPointAndTheBoughtLevelReachTheStoreTogether) {
    PlayerInfoManager::SetUpgradePoints(3);
    // Spending a point is a fall, which the step rule alone would not store.
    element->Upgrade();
    Restart();
    // The points are read through the info manager, so it is made again after the restart. Both
    // halves of the purchase are then checked: level 1 and 3 - 1 = 2 points. Losing either write
    // would leave a free level or a lost point.
    MakeInfoManager();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
}

TEST_F(UpgradeTest, TheInstanceIsFoundInTheSceneWhenNoneRegistered) {
    EXPECT_EQ(UpgradeManager::Instance(), upgrades);
    UpgradeManager* second = world->CreateObject("More").AddComponent<UpgradeManager>();
    // Creating a second manager does not displace the first. Once the first is destroyed the
    // lookup moves on to the survivor, unlike StatsManager, where the instance becomes null.
    EXPECT_EQ(UpgradeManager::Instance(), upgrades);
    world->DestroyImmediate(&upgrades->Owner());
    EXPECT_EQ(UpgradeManager::Instance(), second);
}

TEST_F(UpgradeTest, SwitchBackgroundShowsTheSelectedTabOnly) {
    std::vector<SceneObject*> on, off;
    for (PanelsList type : {PanelsList::MeleeWeapon, PanelsList::Fly, PanelsList::Car}) {
        UpgradePanel panel;
        panel.type = type;
        on.push_back(&world->CreateObject("On"));
        off.push_back(&world->CreateObject("Off"));
        panel.OnState = on.back();
        panel.OffState = off.back();
        upgrades->Panels.push_back(panel);
    }
    upgrades->Panels.push_back(UpgradePanel{});  // a tab without objects is passed over
    // The selection travels from the row's panel value to the manager, which compares it with each
    // tab's type. The selected tab shows its On object, the others their Off object.
    element->panel = PanelsList::Fly;
    element->SwitchButton();
    EXPECT_EQ((std::vector<bool>{on[0]->ActiveSelf(), on[1]->ActiveSelf(), on[2]->ActiveSelf()}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ((std::vector<bool>{off[0]->ActiveSelf(), off[1]->ActiveSelf(), off[2]->ActiveSelf()}),
              (std::vector<bool>{true, false, true}));
}

}  // namespace
