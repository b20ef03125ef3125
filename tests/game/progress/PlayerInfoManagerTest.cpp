/*
 * Drives the player's values through PlayerInfoManager and checks them in two places: in memory,
 * and as text in the preference store. Tests start with one manager over an open store, change
 * values by SetInfoValue, ChangeInfoValue or the static setters, then compare the result with the
 * stored text. To see what a new process would load, Restart rebuilds the world and reopens the
 * store, after which MakeInfoManager has to be called again. Scenes matter as well: loading Game
 * or Menu starts the counting of lifetime totals, and unloading either one drops the listeners.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/LogCapture.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/UIGame.h"
#include "game/progress/ProgressTest.h"

using namespace engine;
using namespace game;
using progress_test::ProgressTest;

namespace {

// Gives its tests a ready manager on top of the store and world that ProgressTest looks after.
class PlayerInfoTest : public ProgressTest {
protected:
    void SetUp() override {
        // The base comes first: it opens the preference store, and the manager's values are read
        // from and written to that store.
        ProgressTest::SetUp();
        info = &MakeInfoManager();
    }
    // A scene of this name loads, and later unloads.
    Scene& LoadScene(const std::string& name) {
        // The load is announced by hand, because the manager's reactions to scenes hang on the
        // notification and on the scene's name.
        Scene& scene = world->CreateScene(name);
        world->NotifySceneLoaded(scene);
        return scene;
    }
    // Belongs to the world, so it dangles after Restart or once its owner is destroyed. Tests that
    // restart go on with the new manager's reference or the static accessors.
    PlayerInfoManager* info = nullptr;
};

// ---------------------------------------------------------------- the table of values

struct DefaultCase {
    PlayerInfoType type;
    int32_t min;
    int32_t max;
    // Percent of bonus for one VIP level: 10 at VIP level 3 adds 30 percent to a change.
    float vipMultipler;
    // How far a value must rise above its step mark before a change writes it to the store.
    int32_t saveStep;
    int32_t initial;
};

// One row is one value type; both tests below run for each row with a fresh manager.
class DefaultsTable : public PlayerInfoTest, public testing::WithParamInterface<DefaultCase> {};

// The default is checked before anything else, since later calls move the value. The order after
// that is maximum, minimum, then repeated growth from the minimum.
TEST_P(DefaultsTable, StartsAtItsInitialValueAndStaysWithinItsBounds) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(info->GetInfoValue(c.type), c.initial);
    EXPECT_EQ(Stored(Key(c.type)), StoredInt(c.initial));  // the first read stores the default
    EXPECT_EQ(info->GetMaxValue(c.type), c.max);
    // GetVipMult is the row's multiplier times the current VIP level, so level 2 doubles it. In
    // the VipLvL row the type under test supplies the level itself.
    info->SetInfoValue(PlayerInfoType::VipLvL, 2);
    EXPECT_FLOAT_EQ(info->GetVipMult(c.type), c.vipMultipler * 2.f);
    info->SetInfoValue(PlayerInfoType::VipLvL, 0);

    // Setting clamps instead of refusing: INT_MAX lands on the maximum and INT_MIN on the minimum.
    info->SetInfoValue(c.type, INT_MAX);
    EXPECT_EQ(info->GetInfoValue(c.type), c.max);
    info->SetInfoValue(c.type, INT_MIN);
    EXPECT_EQ(info->GetInfoValue(c.type), c.min);
    // Two additions are needed. The first goes from the minimum to the maximum; the second starts
    // at the maximum, where Money would reach 2147000000 + 2147483647 = 4294483647, too much for a
    // signed 32-bit sum.
    info->ChangeInfoValue(c.type, INT_MAX, false);
    info->ChangeInfoValue(c.type, INT_MAX, false);
    EXPECT_EQ(info->GetInfoValue(c.type), c.max);
}

TEST_P(DefaultsTable, IsStoredOnceItRisesByItsSaveStep) {
    const DefaultCase& c = GetParam();
    // With a step of 1 there is no smaller rise to try, so those rows go straight to the change
    // that stores.
    if (c.saveStep > 1) {
        info->ChangeInfoValue(c.type, c.saveStep - 1, false);
        // For a step of 1000 the value is now 999 in memory, while the store still holds the
        // default, although the test never read the value itself.
        EXPECT_EQ(Stored(Key(c.type)), StoredInt(c.initial));
    }
    info->ChangeInfoValue(c.type, 1, false);
    EXPECT_EQ(Stored(Key(c.type)), StoredInt(c.initial + c.saveStep));
}

// TotalSpentMoney is the one row with a minimum below zero and a multiplier of 0, so VIP levels
// never add to it. LvL is the one that starts above zero. The enum names become the test names.
INSTANTIATE_TEST_SUITE_P(
    Values, DefaultsTable,
    testing::Values(DefaultCase{PlayerInfoType::Money, 0, 2147000000, 10.f, 1000, 0},
                    DefaultCase{PlayerInfoType::Gems, 0, 1000000, 1.f, 1, 0},
                    DefaultCase{PlayerInfoType::Experience, 0, 1000000, 20.f, 1000, 0},
                    DefaultCase{PlayerInfoType::LvL, 1, 50, 1.f, 1, 1},
                    DefaultCase{PlayerInfoType::VipLvL, 0, 10, 1.f, 1, 0},
                    DefaultCase{PlayerInfoType::UpgradePoints, 0, 1000000, 1.f, 1, 0},
                    DefaultCase{PlayerInfoType::AllReceivedGems, 0, 1000000, 1.f, 1, 0},
                    DefaultCase{PlayerInfoType::TotalReceivedMoney, 0, 1000000, 1.f, 1, 0},
                    DefaultCase{PlayerInfoType::TotalSpentMoney, -1000000, 1000000, 0.f, 1000, 0},
                    DefaultCase{PlayerInfoType::TotalTimeInGame, 0, 1000000, 1.f, 1, 0}),
    [](const auto& i) { return std::string(EnumName(i.param.type)); });

// The key is built from the enum member's name, so renaming a member changes its key and values
// saved under the old one are no longer found.
TEST_F(PlayerInfoTest, KeysAreTheMemberNameFollowedByPlayerInfo) {
    EXPECT_EQ(Key(PlayerInfoType::Money), "MoneyPlayerInfo");
    EXPECT_EQ(Key(PlayerInfoType::LvL), "LvLPlayerInfo");
    EXPECT_EQ(Key(PlayerInfoType::AllReceivedGems), "AllReceivedGemsPlayerInfo");
}

// ---------------------------------------------------------------- the VIP bonus

struct VipCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    int32_t vipLevel;
    PlayerInfoType type;
    int32_t amount;
    bool useVip;
    // The change after the bonus and the truncation, not the resulting value.
    int32_t expectedChange;
};

class VipTable : public PlayerInfoTest, public testing::WithParamInterface<VipCase> {};

// The change becomes amount + amount * level * multiplier / 100, cut toward zero. For 50
// Experience at VIP level 3 that is 50 + 50 * 60 / 100 = 80.
TEST_P(VipTable, TheBonusIsWorkedOutInSinglePrecisionAndTruncated) {
    const VipCase& c = GetParam();
    // The level has to be set first, because the bonus uses the level in force when the change is
    // made.
    info->SetInfoValue(PlayerInfoType::VipLvL, c.vipLevel);
    // Leaves room on both sides: the negative row stays above 0, and the Gems and Experience rows
    // stay under their cap of 1000000, so clamping cannot disturb the difference.
    const int32_t start = 500000;
    info->SetInfoValue(c.type, start);
    info->ChangeInfoValue(c.type, c.amount, c.useVip);
    EXPECT_EQ(info->GetInfoValue(c.type) - start, c.expectedChange);
    EXPECT_EQ(info->InfoItems.at(c.type).GetLastValueChange(), c.expectedChange);
}

// The last row pins the float arithmetic: 16777217 rounds to 16777216 and doubles to 33554432,
// where exact arithmetic would give 33554434. Moving the sum to double or integers would change
// this result.
INSTANTIATE_TEST_SUITE_P(
    Bonus, VipTable,
    testing::Values(VipCase{"NoFlagNoBonus", 10, PlayerInfoType::Money, 100, false, 100},
                    VipCase{"MoneyAtVip10Doubles", 10, PlayerInfoType::Money, 100, true, 200},
                    VipCase{"MoneyAtVip3", 3, PlayerInfoType::Money, 1000, true, 1300},
                    VipCase{"ExperienceAtVip3", 3, PlayerInfoType::Experience, 50, true, 80},
                    VipCase{"FractionIsCutOff", 7, PlayerInfoType::Money, 3, true, 5},        // 5.1
                    VipCase{"NegativeTowardZero", 7, PlayerInfoType::Money, -3, true, -5},    // -5.1
                    VipCase{"GemsJustBelowTheNext", 1, PlayerInfoType::Gems, 99, true, 99},   // 99.99
                    VipCase{"VipLevelZeroAddsNothing", 0, PlayerInfoType::Money, 777, true, 777},
                    // 16777217 is not a float: the sum is worked out from 16777216
                    VipCase{"SinglePrecisionOfLargeAmounts", 10, PlayerInfoType::Money, 16777217, true, 33554432}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- limits in 64 bits

TEST_F(PlayerInfoTest, AGrantNearTheMoneyCapReachesTheCapInsteadOfWrapping) {
    info->SetInfoValue(PlayerInfoType::VipLvL, 10);
    // Just 1000 below the cap, so nearly all of the grant has to be cut off.
    info->SetInfoValue(PlayerInfoType::Money, 2146999000);
    info->ChangeInfoValue(PlayerInfoType::Money, 2000000000, true);  // the bonus makes it 4e9
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
    // The last change is kept before the cap on the value applies, but is itself limited to 32
    // bits: 4e9 is reported as INT_MAX.
    EXPECT_EQ(info->InfoItems.at(PlayerInfoType::Money).GetLastValueChange(), INT_MAX);
    info->ChangeInfoValue(PlayerInfoType::Money, INT_MAX, false);
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
}

TEST_F(PlayerInfoTest, AFallFromTheTopToBelowTheBottomStopsAtTheBottom) {
    info->SetInfoValue(PlayerInfoType::TotalSpentMoney, 1000000);
    info->ChangeInfoValue(PlayerInfoType::TotalSpentMoney, INT_MIN, false);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -1000000);
    // From -1000000 the distance to INT_MAX is 2148483647, more than a signed 32-bit integer
    // holds. A set worked out as a 32-bit difference would wrap and go the wrong way.
    info->SetInfoValue(PlayerInfoType::TotalSpentMoney, INT_MAX);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 1000000);
}

// The argument is added with its own sign: 300 raises the total, and 300 - 2000000 = -1999700
// stops at the minimum.
TEST_F(PlayerInfoTest, AddSpendMoneyCountsDownToMinusAMillion) {
    info->AddSpendMoney(300);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 300);
    info->AddSpendMoney(-2000000);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -1000000);
}

TEST_F(PlayerInfoTest, CrossedBoundsLetTheMinimumWin) {
    // The minimum of 10 lies above the maximum of 0, so no value satisfies both and the result
    // shows which bound has the last word. std::clamp is no substitute here, as it is undefined
    // when the bounds are crossed.
    PlayerInfoManager::InfoItem item(5, 10, 0, 1.f, 1);
    item.ChangeCurrentValue(int64_t(3), false, 0);
    EXPECT_EQ(item.Value(), 10);
}

// ---------------------------------------------------------------- saving

TEST_F(PlayerInfoTest, MoneyIsStoredOnceItHasRisenByAThousand) {
    info->ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(0));
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(1000));
    // Storing at 1000 moved the step mark there. The value is now 1999, only 999 above the mark,
    // so the store keeps 1000 until one more arrives.
    info->ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(1000));
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(2000));
}

struct SpendCase {
    PlayerInfoType type;
    // True when a fall is written immediately, false when it waits for a step or a full save.
    bool storedAtOnce;
};

class SpendTable : public PlayerInfoTest, public testing::WithParamInterface<SpendCase> {};

TEST_P(SpendTable, SpendingMoneyOrGemsIsStoredAtOnce) {
    const SpendCase& c = GetParam();
    info->SetInfoValue(c.type, 5000);
    // Puts 5000 in the store for every row, whatever its save step, so the later comparison has a
    // known starting text.
    info->SaveAllInfoValues();
    info->ChangeInfoValue(c.type, -100, false);
    EXPECT_EQ(Stored(Key(c.type)), StoredInt(c.storedAtOnce ? 4900 : 5000));
    // Destroying the world saves nothing by itself: the 100 taken from Experience is lost, and the
    // new manager loads 5000 again.
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Instance()->GetInfoValue(c.type), c.storedAtOnce ? 4900 : 5000);
}

INSTANTIATE_TEST_SUITE_P(Values, SpendTable,
                         testing::Values(SpendCase{PlayerInfoType::Money, true}, SpendCase{PlayerInfoType::Gems, true},
                                         SpendCase{PlayerInfoType::Experience, false},
                                         SpendCase{PlayerInfoType::UpgradePoints, false}),
                         [](const auto& i) { return std::string(EnumName(i.param.type)); });

// A spend is recognised by the fall from the current value, 500 to 400. Measured against the step
// mark it would look like a rise of 400, too small to store.
TEST_F(PlayerInfoTest, ASpendBelowAFreshLoadIsStoredToo) {
    Put("MoneyPlayerInfo", StoredInt(500));
    Restart();
    PlayerInfoManager& loaded = MakeInfoManager();
    loaded.SetInfoValue(PlayerInfoType::Money, 400);  // the step mark still stands at 0
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(400));
}

// Loading does not move the step marks, which start at the initial values. A loaded value already
// a full step above its initial one is therefore written on its first rise, however small.
TEST_F(PlayerInfoTest, TheFirstChangeAfterLoadingMeasuresFromTheInitialValue) {
    Put("MoneyPlayerInfo", StoredInt(5000));
    Put("ExperiencePlayerInfo", StoredInt(500));
    Put("LvLPlayerInfo", StoredInt(3));
    Restart();
    PlayerInfoManager& loaded = MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Money(), 5000);
    EXPECT_EQ(PlayerInfoManager::Level(), 3);

    loaded.ChangeInfoValue(PlayerInfoType::Money, 1, false);       // 5001 - 0 >= 1000
    loaded.ChangeInfoValue(PlayerInfoType::Experience, 1, false);  // 501 - 0 < 1000
    loaded.ChangeInfoValue(PlayerInfoType::LvL, 1, false);         // 4 - 1 >= 1
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(5001));
    EXPECT_EQ(Stored("ExperiencePlayerInfo"), StoredInt(500));
    EXPECT_EQ(Stored("LvLPlayerInfo"), StoredInt(4));
}

// Clamping happens on loading, so a stored level of 70 is seen as 50 and a VIP level of -4 as 0.
TEST_F(PlayerInfoTest, StoredValuesOutsideTheBoundsLoadClamped) {
    Put("LvLPlayerInfo", StoredInt(70));
    Put("VipLvLPlayerInfo", StoredInt(-4));
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 0);
}

TEST_F(PlayerInfoTest, ADamagedStoredValueLoadsTheInitialValueAndIsKeptUntilSaved) {
    // The first text breaks off in the middle; the second is a bare number without the object that
    // holds $content and $type. Both count as unreadable.
    Put("LvLPlayerInfo", "{\"$content\":");
    Put("GemsPlayerInfo", "5");
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    // Unlike a missing key, for which the first read stores the default, a damaged text stays as
    // it was until the value is saved.
    EXPECT_EQ(Stored("LvLPlayerInfo"), "{\"$content\":");  // reading overwrites nothing
    EXPECT_EQ(Stored("GemsPlayerInfo"), "5");
}

TEST_F(PlayerInfoTest, ValuesSurviveARestartOnlyAsFarAsTheyWereStored) {
    info->ChangeInfoValue(PlayerInfoType::Money, 1500, false);  // stored at 1500
    // 1800 is just 300 above the mark at 1500, so this part exists in memory alone and is gone
    // after the restart.
    info->ChangeInfoValue(PlayerInfoType::Money, 300, false);   // not stored
    info->ChangeInfoValue(PlayerInfoType::LvL, 4, false);       // stored at 5
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Money(), 1500);
    EXPECT_EQ(PlayerInfoManager::Level(), 5);
}

// ---------------------------------------------------------------- saving everything

TEST_F(PlayerInfoTest, SaveAllStoresEveryValueAndKeepsTheStepMarks) {
    info->ChangeInfoValue(PlayerInfoType::Money, 400, false);
    info->ChangeInfoValue(PlayerInfoType::Experience, 20, false);
    info->SaveAllInfoValues();
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(400));
    EXPECT_EQ(Stored("ExperiencePlayerInfo"), StoredInt(20));
    // Had the full save moved the mark to 400, a value of 1000 would be only 600 above it and
    // would not be stored.
    info->ChangeInfoValue(PlayerInfoType::Money, 600, false);  // 1000 above the mark at 0
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(1000));
}

// The events tried against the full save; the table below says which of them trigger it.
enum class Moment { AppPause, AppResume, AppQuit, PausePanel, GameUnload, MenuUnload, OtherUnload };

struct MomentCase {
    const char* name;
    Moment moment;
    bool saves;
};

class SaveMoments : public PlayerInfoTest, public testing::WithParamInterface<MomentCase> {};

TEST_P(SaveMoments, SaveEverythingAtItsMoments) {
    const MomentCase& c = GetParam();
    // The PausePanel row reaches this component through UIGame::Instance().
    world->CreateObject("UI").AddComponent<UIGame>();
    // All three scenes are loaded in every row, so the rows differ in nothing but the event
    // itself.
    Scene& game = LoadScene("Game");
    Scene& menu = LoadScene("Menu");
    Scene& other = LoadScene("Benchmark");
    // 250 is below Money's step of 1000, so if it turns up in the store, the event put it there.
    info->ChangeInfoValue(PlayerInfoType::Money, 250, false);
    switch (c.moment) {
        case Moment::AppPause: world->NotifyAppPause(true); break;
        case Moment::AppResume: world->NotifyAppPause(false); break;
        case Moment::AppQuit: world->NotifyAppQuit(); break;
        case Moment::PausePanel: UIGame::Instance()->Pause("PausePanel"); break;
        case Moment::GameUnload: world->UnloadScene(game); break;
        case Moment::MenuUnload: world->UnloadScene(menu); break;
        case Moment::OtherUnload: world->UnloadScene(other); break;
    }
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(c.saves ? 250 : 0));
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveMoments,
                         testing::Values(MomentCase{"AppPause", Moment::AppPause, true},
                                         MomentCase{"AppResume", Moment::AppResume, false},
                                         MomentCase{"AppQuit", Moment::AppQuit, true},
                                         MomentCase{"PausePanel", Moment::PausePanel, true},
                                         MomentCase{"GameUnload", Moment::GameUnload, true},
                                         MomentCase{"MenuUnload", Moment::MenuUnload, true},
                                         MomentCase{"OtherUnload", Moment::OtherUnload, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PlayerInfoTest, OnlyTheInstanceSavesEverything) {
    PlayerInfoManager& second = MakeInfoManager("Second");
    info->ChangeInfoValue(PlayerInfoType::Money, 250, false);
    // Copying the values gives the second manager the 250 too. The store staying at 0 then shows
    // that its save was refused, not that it had nothing new to write.
    second.InfoItems = info->InfoItems;
    second.SaveAllInfoValues();
    EXPECT_EQ(Stored("MoneyPlayerInfo"), StoredInt(0));
}

// ---------------------------------------------------------------- listeners

TEST_F(PlayerInfoTest, ListenersHearTheNewValueInTheOrderAdded) {
    std::vector<std::string> heard;
    info->AddOnValueChangedEvent(PlayerInfoType::Gems, [&](int32_t v) { heard.push_back("a" + std::to_string(v)); });
    info->AddOnValueChangedEvent(PlayerInfoType::Gems, [&](int32_t v) { heard.push_back("b" + std::to_string(v)); });
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t v) { heard.push_back("m" + std::to_string(v)); });
    info->ChangeInfoValue(PlayerInfoType::Gems, 5, false);
    // Listeners receive the new value, not the difference: going from 5 to 2 is heard as 2. The
    // Money listener stays silent because events are kept per type.
    PlayerInfoManager::SetGems(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a5", "b5", "a2", "b2"}));
}

// Setting 1 over 1 changes nothing, and 1 - 5 is clamped back to 1, yet both calls notify. A
// listener must not take a call as proof that the value changed.
TEST_F(PlayerInfoTest, AListenerHearsAValueThatDidNotMove) {
    int calls = 0;
    info->AddOnValueChangedEvent(PlayerInfoType::LvL, [&](int32_t) { ++calls; });
    info->SetInfoValue(PlayerInfoType::LvL, 1);
    info->ChangeInfoValue(PlayerInfoType::LvL, -5, false);
    EXPECT_EQ(calls, 2);
}

TEST_F(PlayerInfoTest, ARemovedListenerIsNotCalled) {
    int first = 0, second = 0;
    EventHandle h = info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t) { ++first; });
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t) { ++second; });
    // Removal names the type along with the handle, as the listeners are kept per type; the other
    // Money listener stays.
    info->RemoveOnValueChangedEvent(PlayerInfoType::Money, h);
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PlayerInfoTest, AListenerOfADestroyedOwnerIsNeverCalled) {
    SceneObject& display = world->CreateObject("MoneyText");
    int calls = 0;
    // Passing the owner ties the listener to that object's life, so no handle has to be kept or
    // removed by hand.
    info->AddOnValueChangedEvent(PlayerInfoType::Money, &display, [&](int32_t) { ++calls; });
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    world->DestroyImmediate(&display);
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerInfoTest, AListenerMayChangeValuesAndTheirListenersRunAtOnce) {
    std::vector<std::string> heard;
    info->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, [&](int32_t v) {
        heard.push_back("points " + std::to_string(v));
        // Changes another value while the UpgradePoints event is still being raised. The level
        // listener runs inside this call, before SetUpgradePoints returns.
        if (v == 1) PlayerInfoManager::SetLevel(PlayerInfoManager::Level() + 1);
    });
    info->AddOnValueChangedEvent(PlayerInfoType::LvL, [&](int32_t v) { heard.push_back("level " + std::to_string(v)); });
    PlayerInfoManager::SetUpgradePoints(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"points 1", "level 2"}));
}

// The drop covers the manager's own counting listeners as well as those added from outside, so
// outside code has to add its listeners again for the next scene.
TEST_F(PlayerInfoTest, UnloadingTheGameOrMenuSceneDropsEveryListener) {
    Scene& menu = LoadScene("Menu");
    int calls = 0;
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t) { ++calls; });
    world->UnloadScene(menu);
    info->ChangeInfoValue(PlayerInfoType::Money, 10, false);
    PlayerInfoManager::SetGems(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 0);  // the totals are not counted either

    LoadScene("Game");
    // Counting resumes with the new scene load, and only from here on: 10 to 12 adds 2, while the
    // first 10 gems stay uncounted.
    PlayerInfoManager::SetGems(12);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 2);
}

// ---------------------------------------------------------------- lifetime totals

TEST_F(PlayerInfoTest, GemsReceivedAreCountedAndGemsSpentAreNot) {
    // Without a Game or Menu load nothing would be counted.
    LoadScene("Game");
    PlayerInfoManager::SetGems(10);
    // Adds the rise of 5 to the total, not the new value: 10 + 5 = 15.
    PlayerInfoManager::SetGems(15);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 15);
    EXPECT_EQ(Stored("AllReceivedGemsPlayerInfo"), StoredInt(15));
    PlayerInfoManager::SetGems(10);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 15);
}

TEST_F(PlayerInfoTest, TotalsCountTheRequestedChangeBeforeTheCap) {
    LoadScene("Menu");
    PlayerInfoManager::SetGems(999990);
    // All gems so far were received under the Menu scene, so this is 999990. Adding the requested
    // 100 gives 1000090, which the total's own cap cuts to 1000000.
    const int32_t before = PlayerInfoManager::AllRecievedGems();
    info->ChangeInfoValue(PlayerInfoType::Gems, 100, false);  // only 10 fit
    EXPECT_EQ(PlayerInfoManager::Gems(), 1000000);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), std::min(before + 100, 1000000));

    // The VIP flag adds nothing at VIP level 0, so 700 is counted as it is. The negative and zero
    // changes that follow leave the total alone.
    info->ChangeInfoValue(PlayerInfoType::Money, 700, true);
    info->ChangeInfoValue(PlayerInfoType::Money, -200, false);
    info->ChangeInfoValue(PlayerInfoType::Money, 0, false);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 700);
}

TEST_F(PlayerInfoTest, TheTotalListenersComeWithEachGameOrMenuSceneLoad) {
    // A scene by any other name attaches no counting, so the gems below arrive but the total stays
    // at 0.
    LoadScene("Benchmark");
    PlayerInfoManager::SetGems(5);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 0);
}

// ---------------------------------------------------------------- the new game

TEST_F(PlayerInfoTest, ANewGameResetsProgressAndKeepsEveryGemEverReceived) {
    LoadScene("Game");
    PlayerInfoManager::SetGems(40);
    // Spends 15 of the 40, so that the gems held and the gems ever received differ before the
    // reset.
    PlayerInfoManager::SetGems(25);
    PlayerInfoManager::SetMoney(5000);
    info->AddSpendMoney(1200);
    PlayerInfoManager::SetLevel(7);
    PlayerInfoManager::SetVipLevel(2);
    PlayerInfoManager::SetUpgradePoints(3);
    PlayerInfoManager::SetExperience(900);
    int told = 0;
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t) { ++told; });

    // Gems are set back to the received total, 40, and not to 0. This rise from 25 must not count
    // as newly received, or the total would become 55.
    PlayerInfoManager::ClearPlayerInfo();

    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 0);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(PlayerInfoManager::Gems(), 40);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 40);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 5000);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 1200);
    // The reset is silent: Money fell from 5000 to 0 without its listener being called.
    EXPECT_EQ(told, 0);

    // No save is requested after the reset, so the values read below show that ClearPlayerInfo
    // writes its results to the store itself.
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Gems(), 40);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 1200);
}

// ---------------------------------------------------------------- one manager

TEST_F(PlayerInfoTest, ASecondManagerRemovesItselfAndLeavesTheValuesAlone) {
    PlayerInfoManager::SetMoney(300);
    PlayerInfoManager& second = MakeInfoManager("Second");
    // The surplus manager is gone once a frame has passed; from then on the reference to it must
    // not be used.
    Frames(1);
    EXPECT_EQ(PlayerInfoManager::Instance(), info);
    EXPECT_EQ(world->Find("Second"), nullptr);
    (void)second;
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
}

TEST_F(PlayerInfoTest, TheManagerOutlivesSceneLoads) {
    Scene& game = LoadScene("Game");
    world->UnloadScene(game);
    LoadScene("Menu");
    EXPECT_EQ(PlayerInfoManager::Instance(), info);
    // The manager's object lives in the persistent scene, so unloading Game or Menu cannot take it
    // along.
    EXPECT_EQ(info->Owner().GetScene(), &world->PersistentScene());
}

TEST_F(PlayerInfoTest, TheValuesNeedTheManager) {
    world->DestroyImmediate(&info->Owner());
    EXPECT_EQ(PlayerInfoManager::Instance(), nullptr);
    // Without a manager the static accessors throw instead of returning a default that could pass
    // for a real balance.
    EXPECT_THROW(PlayerInfoManager::Money(), std::runtime_error);
}

TEST_F(PlayerInfoTest, AnUnknownTypeIsLoggedAndIgnored) {
    // Capturing starts before the first call with the unknown type, so that its message is caught.
    LogCapture log;
    const auto unknown = PlayerInfoType(42);
    info->ChangeInfoValue(unknown, 5, false);
    EXPECT_EQ(info->GetInfoValue(unknown), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no value of type 42"));
    // Neither the change nor the read may insert an entry, as operator[] on a map would; an
    // inserted one would become part of the values.
    EXPECT_EQ(info->InfoItems.count(unknown), 0u);
}

}  // namespace
