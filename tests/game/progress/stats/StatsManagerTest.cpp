/*
 * Checks how a stored stat level picks one of a stat's values and how the stamina bar is sized
 * from it. The tests fill upgradeValues on a local StatsManager and then call Init, which copies
 * the stored levels into SpentPoints, refills stamina and registers the object as the instance.
 * The rows must be in place before Init, since that is when they are read. SaveStat and GetStat
 * are static and work on the preference store, so they also run with no instance registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/LogCapture.h"
#include "game/progress/ProgressTest.h"
#include "game/progress/stats/StatsManager.h"

using namespace engine;
using namespace game;
using progress_test::ProgressTest;

namespace {

StatsMas Entry(StatsList stat, std::vector<float> values, int32_t level = 0) {
    StatsMas entry;
    entry.stat = stat;
    entry.values = std::move(values);
    entry.SpentPoints = level;
    return entry;
}

class StatsTest : public ProgressTest {};

TEST_F(StatsTest, ANewRecordHasSixValuesPerStatAndAFullMinuteOfStaminaRefill) {
    StatsManager stats;
    EXPECT_EQ(StatsMas().values.size(), 6u);
    EXPECT_EQ(stats.TimeForFullStaminaRegeneration, 60);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 100.f);
    EXPECT_TRUE(stats.upgradeValues.empty());
}

TEST_F(StatsTest, GetPlayerStatReadsTheLastMatchingEntryAtItsLevel) {
    StatsManager stats;
    stats.upgradeValues = {Entry(StatsList::Health, {100, 200, 300, 400, 500, 600}, 2),
                           Entry(StatsList::Health, {1, 2, 3, 4, 5, 6}, 4),
                           Entry(StatsList::BulletsDefence, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 0)};
    // The second Health row wins, and its level counts from zero: index 4 of {1, 2, 3, 4, 5, 6} is
    // 5.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Health), 5.f);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::BulletsDefence), 0.1f);
    // No row carries CarHealth, and a stat without a row reads as 0.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::CarHealth), 0.f);
}

TEST_F(StatsTest, InitReadsTheStoredLevelsAndRefillsStaminaAtTheStatsValue) {
    Put("Stamina", StoredInt(3));
    StatsManager stats;
    stats.upgradeValues = {Entry(StatsList::Stamina, {100, 110, 120, 180, 200, 240})};
    stats.stamina.Current = 5.f;
    stats.Init();
    EXPECT_EQ(stats.upgradeValues[0].SpentPoints, 3);
    // Stored level 3 selects 180, Current jumps from 5 to that maximum, and a 60 second refill
    // gives 180 / 60 = 3 per second.
    EXPECT_FLOAT_EQ(stats.stamina.Max, 180.f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 180.f);
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 3.f);
    EXPECT_EQ(StatsManager::Instance(), &stats);
}

TEST_F(StatsTest, TheFirstInitialisedRecordStaysTheInstanceUntilItGoes) {
    auto first = std::make_unique<StatsManager>();
    StatsManager second;
    first->Init();
    second.Init();
    EXPECT_EQ(StatsManager::Instance(), first.get());
    first.reset();
    // The second record is alive and has run Init, yet it does not take over when the registered
    // one goes.
    EXPECT_EQ(StatsManager::Instance(), nullptr);
    StatsManager::SaveStat(StatsList::Health, 2);  // no instance to refresh
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 2);
}

TEST_F(StatsTest, SaveStatRefreshesTheInstance) {
    StatsManager stats;
    stats.upgradeValues = {Entry(StatsList::Stamina, {60, 120, 180, 240, 300, 360})};
    stats.Init();
    StatsManager::SaveStat(StatsList::Stamina, 2);
    EXPECT_EQ(stats.upgradeValues[0].SpentPoints, 2);
    // The maximum moves from 60 at level 0 to 180 at level 2 without another Init.
    EXPECT_FLOAT_EQ(stats.stamina.Max, 180.f);
}

TEST_F(StatsTest, AMissingStoredLevelIsZeroAndStoredAsZero) {
    EXPECT_EQ(StatsManager::GetStat(StatsList::EnergyDefence), 0);
    EXPECT_EQ(Stored("EnergyDefence"), StoredInt(0));
}

struct StoredLevelCase {
    int32_t stored;
    int32_t read;
};

class StoredLevelTable : public StatsTest, public testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTable, AStoredLevelOutsideZeroToFiveIsClampedAndLogged) {
    Put("Health", StoredInt(GetParam().stored));
    LogCapture log;
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), GetParam().read);
    // An error is due exactly when clamping changed the level, so the bounds 0 and 5 must log
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().stored == GetParam().read ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelTable,
                         testing::Values(StoredLevelCase{0, 0}, StoredLevelCase{5, 5}, StoredLevelCase{6, 5},
                                         StoredLevelCase{1000, 5}, StoredLevelCase{-1, 0}));

TEST_F(StatsTest, AValueTableShorterThanTheLevelReadsItsLastValue) {
    LogCapture log;
    // Level 4 of a two-value table falls back to index 1, level -1 to index 0, and an empty table
    // yields 0. Each of the three logs one error.
    EXPECT_FLOAT_EQ(Entry(StatsList::Health, {10, 20}, 4).ActualValue(), 20.f);
    EXPECT_FLOAT_EQ(Entry(StatsList::Health, {10, 20}, -1).ActualValue(), 10.f);
    EXPECT_FLOAT_EQ(Entry(StatsList::Health, {}, 0).ActualValue(), 0.f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("level 4 of stat Health is outside its 2 values; level 1 is used"));
}

TEST_F(StatsTest, NoStaminaTableLeavesTheMaximumAndEmptiesTheBar) {
    StatsManager stats;
    stats.stamina.Current = 40.f;
    stats.Init();
    // Without a stamina row Max keeps its initial 100, while Current drops from 40 to 0.
    EXPECT_FLOAT_EQ(stats.stamina.Max, 100.f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 0.f);
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 0.f);
}

TEST_F(StatsTest, ANonPositiveRefillTimeStopsRegenerationWithALogLine) {
    StatsManager stats;
    stats.upgradeValues = {Entry(StatsList::Stamina, {60, 60, 60, 60, 60, 60})};
    // The refill time divides the maximum, so 0 has to be caught before 60 / 0 is computed.
    stats.TimeForFullStaminaRegeneration = 0;
    LogCapture log;
    stats.Init();
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TimeForFullStaminaRegeneration is 0"));
}

}  // namespace
