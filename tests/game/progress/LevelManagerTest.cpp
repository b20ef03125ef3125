/*
 * Checks how experience turns into levels and upgrade points, in what order listeners hear of it,
 * and what the store file holds along the way. Grants go in through AddExperience; value
 * listeners, the level-up action and an achievement on the event bus write into one shared
 * journal, so their relative order can be compared. A test that needs a stored level or VIP level
 * sets it before MakeLevels, because creation works out the next requirement from the stored
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "game/progress/LevelManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/ProgressTest.h"

using namespace engine;
using namespace game;
using progress_test::ProgressTest;

namespace {

// Writes down what reaches it, in order, into a shared journal.
struct JournalAchievement : Achievement {
    // Owned by the fixture and null until SetUp assigns it; a level event arriving earlier would
    // dereference null.
    std::vector<std::string>* journal = nullptr;
    void GetLevelEvent(int32_t level) override { journal->push_back("level event " + std::to_string(level)); }
};

class LevelTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        info = &MakeInfoManager();
        auto* bus = world->CreateObject("Events").AddComponent<GameEventManager>();
        auto* achievement = world->CreateObject("Achievement").AddComponent<JournalAchievement>();
        achievement->journal = &journal;
        // Registered directly in the bus's list, so level events reach the journal without any
        // mission being started.
        bus->activeAchievements.push_back(achievement);
    }
    // Left to each test instead of SetUp, so that stored values can be prepared before the manager
    // reads them.
    LevelManager& MakeLevels() { return *world->CreateObject("Levels").AddComponent<LevelManager>(); }
    void Listen(PlayerInfoType type, const std::string& label) {
        // The label is captured by value because the callback outlives this call.
        info->AddOnValueChangedEvent(type, [this, label](int32_t v) { journal.push_back(label + " " + std::to_string(v)); });
    }

    PlayerInfoManager* info = nullptr;
    std::vector<std::string> journal;
};

struct RequirementCase {
    int32_t level;
    int32_t requirement;
};

class RequirementTable : public LevelTest, public testing::WithParamInterface<RequirementCase> {};

// The fraction is dropped at each step and the shortened number feeds the next: 1331 gives 1464.1,
// kept as 1464, which gives 1610.4, kept as 1610.
TEST_P(RequirementTable, EachStepAddsTenPercentTruncatedInSinglePrecision) {
    LevelManager& levels = MakeLevels();
    EXPECT_EQ(levels.CalculateExpForLvl(GetParam().level, levels.ExpForFirstLevel), GetParam().requirement);
}

// At level 10 the repeated truncation shows: 2591, where 1000 × 1.1^10 cut once at the end would
// give 2593.
INSTANTIATE_TEST_SUITE_P(Defaults, RequirementTable,
                         testing::Values(RequirementCase{0, 1000}, RequirementCase{1, 1100}, RequirementCase{2, 1210},
                                         RequirementCase{3, 1331}, RequirementCase{4, 1464}, RequirementCase{5, 1610},
                                         RequirementCase{10, 2591}, RequirementCase{20, 6715},
                                         RequirementCase{30, 17409}, RequirementCase{49, 106443}),
                         [](const auto& i) { return "Level" + std::to_string(i.param.level); });

TEST_F(LevelTest, TheRequirementStaysWithinThirtyTwoBits) {
    // Doubling 2000000000 gives 4000000000, beyond the 32-bit maximum of 2147483647, so the result
    // stops at the limit instead of wrapping. The negative case does the same at the other end.
    EXPECT_EQ(NextExperienceRequirement(2000000000, 1.f), INT32_MAX);
    EXPECT_EQ(NextExperienceRequirement(-2000000000, 1.f), INT32_MIN);
    EXPECT_EQ(NextExperienceRequirement(1000, -1.f), 0);
}

TEST_F(LevelTest, ANegativeLevelCountsAsTheFirst) {
    LevelManager& levels = MakeLevels();
    LogCapture log;
    // The count of steps is treated as 0, so the first-level amount comes back unchanged and an
    // error is logged.
    EXPECT_EQ(levels.CalculateExpForLvl(-3, 1000), 1000);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level -3 is below 0"));
}

TEST_F(LevelTest, CreationWorksOutTheStoredLevelsRequirement) {
    PlayerInfoManager::SetLevel(4);
    EXPECT_EQ(MakeLevels().ExpForNextLevel, 1464);
    EXPECT_EQ(LevelManager::Instance()->ExpForNextLevel, 1464);
}

TEST_F(LevelTest, ALargeGrantRisesSeveralLevelsAndCarriesTheSurplusInOrder) {
    LevelManager& levels = MakeLevels();
    levels.OnLevelUpAction.Add([this] { journal.push_back("level-up action"); });
    Listen(PlayerInfoType::Experience, "experience");
    Listen(PlayerInfoType::UpgradePoints, "points");
    Listen(PlayerInfoType::LvL, "level");

    // Level 1 needs 1100, leaving 1300; level 2 needs 1210, leaving 90, which is short of the 1331
    // for level 4.
    levels.AddExperience(2400, false);

    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::Experience(), 90);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(levels.ExpForNextLevel, 1331);
    // The whole grant is announced first. At each crossing the point comes before the level, then
    // the event and the action, and experience drops to 0 before the surplus is added as a new
    // grant.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "experience 2400", "points 1", "level 2", "level event 2", "level-up action", "experience 0",
                           "experience 1300", "points 2", "level 3", "level event 3", "level-up action", "experience 0",
                           "experience 90"}));
}

TEST_F(LevelTest, AGrantShortOfTheRequirementOnlyAddsExperience) {
    LevelManager& levels = MakeLevels();
    levels.AddExperience(1099, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Experience(), 1099);
    // One more makes exactly 1100: meeting the requirement is enough, it need not be exceeded.
    levels.AddExperience(1, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
}

TEST_F(LevelTest, TheVipBonusAppliesToTheGrantButNotToTheSurplus) {
    PlayerInfoManager::SetVipLevel(1);  // +20 % experience
    LevelManager& levels = MakeLevels();
    levels.AddExperience(1000, true);   // 1200: level 2 with 100 over
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    // 100 and not 120: the surplus already includes the bonus and must not receive it again.
    EXPECT_EQ(PlayerInfoManager::Experience(), 100);
}

TEST_F(LevelTest, AtTheTopLevelEachCrossingStillPaysAPointAndRaisesTheEvent) {
    PlayerInfoManager::SetLevel(50);
    LevelManager& levels = MakeLevels();
    const int32_t need = levels.ExpForNextLevel;
    // The level cannot rise past 50, so the requirement stays the same and twice the amount
    // crosses it exactly twice.
    levels.AddExperience(need * 2, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"level event 50", "level event 50"}));
}

TEST_F(LevelTest, ARequirementOfZeroOrLessGrantsTheExperienceAndStops) {
    LevelManager& levels = MakeLevels();
    // Any experience would meet such a requirement again and again, so the grant is stored and no
    // level is raised. Two passes of 10 leave 20.
    for (int32_t requirement : {0, -5}) {
        levels.ExpForNextLevel = requirement;
        LogCapture log;
        levels.AddExperience(10, false);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the experience needed for the next level is " + std::to_string(requirement)));
    }
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Experience(), 20);
}

TEST_F(LevelTest, AShrinkingRequirementStopsOnceItReachesZero) {
    LevelManager& levels = MakeLevels();
    // Changed after creation, so level 1 still needs 1100. The grant of 1200 raises one level,
    // then the new requirement of 0 stops the remaining 100 from raising more.
    levels.PercenOfExpForNextLevel = -1.f;  // every later level needs 0
    LogCapture log;
    levels.AddExperience(1200, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(levels.ExpForNextLevel, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level is raised"));
}

TEST_F(LevelTest, TheLevelUpLineIsWrittenOnlyWithDebugOutput) {
    LevelManager& levels = MakeLevels();
    {
        LogCapture log;
        // This call raises level 1 to 2 without a log line; the one after the switch is set
        // reaches 3, the number expected in the message.
        levels.LevelUp();
        EXPECT_FALSE(log.Contains("new lvl: "));
    }
    GameManager::ShowDebugs = true;
    LogCapture log;
    levels.LevelUp();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "new lvl: 3"));
}

TEST_F(LevelTest, LevelsAndPointsSurviveARestart) {
    MakeLevels().AddExperience(2400, false);
    Restart();
    // The restart needs a new info manager, whose values can then come only from what was saved.
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
}

// What the store's file holds right now: what a process killed at this moment leaves.
struct FileLevels {
    int32_t level, experience, points;
};
FileLevels ReadFile(const std::string& path) {
    // A second store opened on the same path sees what has reached the disk, not what the running
    // store holds in memory.
    PreferenceStore file;
    EXPECT_TRUE(file.Open(path));
    auto read = [&](PlayerInfoType type, int32_t missing) {
        const std::string text = file.GetString(PlayerInfoManager::SaveKey(type), "");
        if (text.empty()) return missing;
        // The number follows a colon. Without one, find gives npos, and adding 1 wraps to 0, so
        // the whole text is parsed.
        return int32_t(std::stoi(text.substr(text.find(':') + 1)));
    };
    return {read(PlayerInfoType::LvL, 1), read(PlayerInfoType::Experience, 0), read(PlayerInfoType::UpgradePoints, 0)};
}

TEST_F(LevelTest, AKillAtAnyMomentOfALevelUpLeavesTheLevelAndItsPointsTogether) {
    LevelManager& levels = MakeLevels();
    std::vector<FileLevels> seen;
    // Each notification takes a snapshot of the file, so the moments between the steps of a
    // level-up are covered as well as its end.
    for (PlayerInfoType type : {PlayerInfoType::LvL, PlayerInfoType::Experience, PlayerInfoType::UpgradePoints})
        info->AddOnValueChangedEvent(type, [&](int32_t) { seen.push_back(ReadFile(storePath)); });
    levels.OnLevelUpAction.Add([&] { seen.push_back(ReadFile(storePath)); });

    levels.AddExperience(2400, false);
    seen.push_back(ReadFile(storePath));

    for (const FileLevels& f : seen) {
        SCOPED_TRACE("level " + std::to_string(f.level) + ", experience " + std::to_string(f.experience) +
                     ", points " + std::to_string(f.points));
        // The player starts at level 1 with no points and spends none, so in a consistent file the
        // points are one less than the level.
        EXPECT_EQ(f.points, f.level - 1);
        // The grant's experience stays only beside the level it was earned at.
        if (f.level > 1) {
            // The bound admits the 1300 carried into level 2 but not the full 2400, which would
            // pay for the same levels again after a restart.
            EXPECT_LT(f.experience, 1331);
        }
    }
    Restart();
    MakeInfoManager();
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    // At most, not exactly, 90: a restart may lose some surplus but must not gain any. One more
    // point of experience then stays far below 1331 and raises nothing.
    EXPECT_LE(PlayerInfoManager::Experience(), 90);
    LevelManager& again = MakeLevels();
    again.AddExperience(1, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
}

TEST_F(LevelTest, WithoutTheEventBusALevelUpIsStillCompleteAndTheMissingBusIsLogged) {
    // Removed before the grant, so both level-ups run without a bus; the level, points, surplus
    // and action must not depend on it.
    world->DestroyImmediate(world->Find("Events"));
    LevelManager& levels = MakeLevels();
    int actions = 0;
    levels.OnLevelUpAction.Add([&] { ++actions; });
    LogCapture log;
    levels.AddExperience(2400, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::Experience(), 90);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(levels.ExpForNextLevel, 1331);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameEventManager is not initialized"));
}

}  // namespace
