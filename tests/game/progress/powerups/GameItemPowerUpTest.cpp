/*
 * Checks how a bought power-up spends its time and recovers, on two separate clocks. Frames of
 * play take RemainingDuration down in three-second portions, while the cooldown is measured on a
 * held wall clock that WallSeconds moves. The item's fields are compared with the duration and
 * cdStart values in the profile and with StuffManager's static running list, as these have to
 * change together.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/progress/powerups/PowerUpTest.h"

namespace progress_test {
namespace {

using game::GameItemPowerUp;
using game::TimeManager;
using GameItemPowerUpTest = PowerUpTest;

TEST_F(GameItemPowerUpTest, TwoUnitsRunTwiceTheDurationWithTheCooldownOver) {
    GameItemPowerUp& item = Bought(2);
    EXPECT_EQ(item.RemainingDuration, 120);
    EXPECT_EQ(StoredDuration(), 120);
    // OnBuy dates the cooldown start back by the whole 600 seconds, so a new item can be equipped
    // at once and has nothing left to wait for.
    EXPECT_EQ(StoredCdStart(), TimeManager::Now() - 600 * TimeManager::kTicksPerSecond);
    EXPECT_TRUE(item.CanBeEquiped());
    item.UpdateItem();
    EXPECT_LE(item.RemainingCooldawn, 0);
    EXPECT_EQ(item.RemainingDuration, 120);
}

TEST_F(GameItemPowerUpTest, RunsOutInThreeSecondPortionsThenRestsForItsCooldown) {
    GameItemPowerUp& item = Bought(2);
    item.Activate();
    EXPECT_TRUE(Running(item));
    Play(2.9f);
    EXPECT_EQ(item.RemainingDuration, 120);
    // 2.9 + 0.2 = 3.1 seconds crosses the first three-second mark, so a whole portion goes at
    // once.
    Play(0.2f);
    EXPECT_EQ(item.RemainingDuration, 117);
    EXPECT_EQ(StoredDuration(), 117);
    Play(113.9f);  // 117 s of play
    EXPECT_EQ(item.RemainingDuration, 3);
    EXPECT_TRUE(Running(item));

    // Moved before the last portion ends, the clock shows that the cooldown starts when the item
    // stops, not when it was bought or activated.
    WallSeconds(50);
    Play(4.f);
    EXPECT_FALSE(item.isActive);
    EXPECT_FALSE(Running(item));
    EXPECT_EQ(StoredDuration(), 0);
    EXPECT_EQ(StoredCdStart(), TimeManager::Now());
    EXPECT_FALSE(item.CanBeEquiped());

    WallSeconds(599);
    item.UpdateItem();
    EXPECT_EQ(item.RemainingDuration, 0);
    EXPECT_EQ(item.RemainingCooldawn, 1);
    EXPECT_FALSE(item.CanBeEquiped());
    WallSeconds(1);
    EXPECT_TRUE(item.CanBeEquiped());
    item.UpdateItem();
    EXPECT_EQ(item.RemainingDuration, 120);
    EXPECT_EQ(StoredDuration(), 120);
}

TEST_F(GameItemPowerUpTest, SwitchedOffWithTimeLeftItGoesOnAgainAtOnce) {
    GameItemPowerUp& item = Bought(2);
    item.Activate();
    Play(30.1f);
    item.Deactivate();
    EXPECT_EQ(item.RemainingDuration, 90);
    EXPECT_EQ(StoredDuration(), 90);
    // Switching off stamps a new cooldown start, but the cooldown bars only an item whose time has
    // run out.
    EXPECT_EQ(StoredCdStart(), TimeManager::Now());
    EXPECT_TRUE(item.CanBeEquiped());
    // Selected in the store during its cooldown it keeps its time.
    item.UpdateItem();
    EXPECT_EQ(item.RemainingDuration, 90);
    item.Activate();
    Play(3.f);
    EXPECT_EQ(item.RemainingDuration, 87);
}

TEST_F(GameItemPowerUpTest, ABegunPortionIsFinishedAfterSwitchingOffAndOn) {
    GameItemPowerUp& item = Bought(2);
    item.Activate();
    Play(1.f);
    item.Deactivate();
    Play(5.f);  // stopped: nothing counts
    item.Activate();
    // 1 + 1.9 = 2.9 seconds is still short of a portion. If switching off reset this count, doing
    // so before each third second would make the item last for ever.
    Play(1.9f);
    EXPECT_EQ(item.RemainingDuration, 120);
    Play(0.2f);
    EXPECT_EQ(item.RemainingDuration, 117);
}

TEST_F(GameItemPowerUpTest, NoCountdownWhilePlayIsPausedOrTheItemIsPaused) {
    GameItemPowerUp& item = Bought(1);
    item.Activate();
    engine::Time::SetTimeScale(0.f);
    Play(10.f);
    EXPECT_EQ(item.RemainingDuration, 60);
    engine::Time::SetTimeScale(1.f);

    item.Pause();
    Play(10.f);
    EXPECT_EQ(item.RemainingDuration, 60);
    // A paused item is not stopped even with no time left.
    item.RemainingDuration = 0;
    Play(1.f);
    EXPECT_TRUE(Running(item));
    item.Сontinue();
    Play(0.1f);
    EXPECT_FALSE(Running(item));
}

TEST_F(GameItemPowerUpTest, SwitchedOnWithNoTimeLeftItStopsAtItsNextStep) {
    GameItemPowerUp& item = Bought(0);
    EXPECT_EQ(item.RemainingDuration, 0);
    EXPECT_TRUE(item.CanBeEquiped());  // bought with the cooldown over
    // Activate accepts an item with no time; the empty duration is noticed in the running step,
    // which stops the item and starts its cooldown.
    item.Activate();
    Play(0.1f);
    EXPECT_FALSE(Running(item));
    EXPECT_EQ(StoredCdStart(), TimeManager::Now());
}

TEST_F(GameItemPowerUpTest, ARestartLeavesItStoppedWithItsStoredTime) {
    Bought(2).Activate();
    // Ten whole portions are stored, 120 - 30 = 90; the odd second is not.
    Play(31.f);
    Restart();
    MakeStuffManager();
    GameItemPowerUp& again = *world->CreateObject("PowerUp").AddComponent<GameItemPowerUp>();
    again.ID = kId;
    EXPECT_FALSE(again.isActive);
    EXPECT_TRUE(game::StuffManager::ActivePowerUps().empty());
    EXPECT_EQ(StoredDuration(), 90);
    Play(10.f);
    EXPECT_EQ(StoredDuration(), 90);
}

TEST_F(GameItemPowerUpTest, MissingTimersAreLoggedAndTheItemKeepsItsValues) {
    GameItemPowerUp& item = Bought(2);
    // Marker values: finding 33 and 7 afterwards proves that neither field was touched. Only the
    // cdStart key is deleted, so the stored duration of 120 must not be taken over alone.
    item.RemainingDuration = 33;
    item.cdStartTime = 7;
    engine::Preferences().DeleteKey("cdStart42");
    engine::LogCapture log;
    EXPECT_NO_THROW(item.UpdateItem());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cdStart42"));
    EXPECT_EQ(item.RemainingDuration, 33);
    EXPECT_EQ(item.cdStartTime, 7);
}

TEST_F(GameItemPowerUpTest, AnItemNotBoughtIsNotRefreshed) {
    GameItemPowerUp& item = *world->CreateObject("Unbought").AddComponent<GameItemPowerUp>();
    item.ID = 9;
    item.RemainingDuration = 5;
    item.UpdateItem();
    EXPECT_EQ(item.RemainingDuration, 5);
    EXPECT_FALSE(game::BaseProfile::HasKey("duration9"));
}

TEST_F(GameItemPowerUpTest, TheRunningListGoesWithTheStuffManager) {
    GameItemPowerUp& first = Bought(1, 1);
    GameItemPowerUp& second = Bought(1, 2);
    first.Activate();
    second.Activate();
    first.Activate();  // already running: listed once
    ASSERT_EQ(game::StuffManager::ActivePowerUps().size(), 2u);
    first.Deactivate();
    ASSERT_EQ(game::StuffManager::ActivePowerUps().size(), 1u);
    EXPECT_EQ(game::StuffManager::ActivePowerUps()[0].Get(), &second);
    // The list is static and would outlive the manager, so it has to be emptied here or it would
    // go on naming power-ups after their manager is gone.
    world->DestroyImmediate(world->Find("Stuff"));
    EXPECT_TRUE(game::StuffManager::ActivePowerUps().empty());
}

}  // namespace
}  // namespace progress_test
