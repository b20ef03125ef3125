#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/missions/GameEventManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

std::vector<std::string>* g_heard = nullptr;

struct RecordingTask : BaseTask {
    std::string name;
    explicit RecordingTask(std::string n) : name(std::move(n)) {}
    void NpcKilledEvent(const glm::vec3&, Faction, HitEntity*, HitEntity*) override { g_heard->push_back(name + ".kill"); }
    void GetLevelEvent(int32_t level) override { g_heard->push_back(name + ".level" + std::to_string(level)); }
};

struct RecordingAchievement : Achievement {
    std::string name;
    bool leaveOnKill = false;
    void NpcKilledEvent(const glm::vec3&, Faction, HitEntity*, HitEntity*) override {
        g_heard->push_back(name + ".kill");
        if (leaveOnKill) std::erase(GameEventManager::Instance().activeAchievements, engine::Ref<Achievement>(this));
    }
    void GetLevelEvent(int32_t level) override { g_heard->push_back(name + ".level" + std::to_string(level)); }
};

std::unique_ptr<Qwest> MakeQwest(const std::string& name) {
    std::vector<std::unique_ptr<BaseTask>> tasks;
    tasks.push_back(std::make_unique<RecordingTask>(name));
    auto q = std::make_unique<Qwest>(std::move(tasks));
    q->Name = name;
    return q;
}

class GameEventBusTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_heard = &heard;
        manager = world->CreateObject("Events").AddComponent<GameEventManager>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        g_heard = nullptr;
    }
    RecordingAchievement* AddAchievement(const std::string& name) {
        auto* a = world->CreateObject(name).AddComponent<RecordingAchievement>();
        a->name = name;
        manager->activeAchievements.emplace_back(a);
        return a;
    }
    void Kill() { GameEventManager::Instance().Event->NpcKilledEvent({0, 0, 0}, Faction::Gang, nullptr, nullptr); }

    std::vector<std::string> heard;
    GameEventManager* manager = nullptr;
};

using GameEventManagerInstance = testing_support::WorldTest;

TEST_F(GameEventManagerInstance, ThrowsWithoutAManager) {
    try {
        GameEventManager::Instance();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GameEventManager is not initialized");
    }
}

TEST_F(GameEventBusTest, ASecondManagerDoesNotReplaceTheFirst) {
    world->CreateObject("More events").AddComponent<GameEventManager>();
    EXPECT_EQ(&GameEventManager::Instance(), manager);
}

TEST_F(GameEventBusTest, MissionsHearAKillBeforeAchievements) {
    auto a = MakeQwest("a"), b = MakeQwest("b");
    manager->ActiveQwests = {a.get(), b.get()};
    AddAchievement("x");
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.kill", "b.kill", "x.kill"}));
}

TEST_F(GameEventBusTest, WhileATimedMissionRunsOnlyItHearsEvents) {
    auto a = MakeQwest("a"), timed = MakeQwest("timed");
    manager->ActiveQwests = {a.get(), timed.get()};
    manager->CurrentTimeQwest = timed.get();
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"timed.kill"}));

    heard.clear();
    manager->CurrentTimeQwest = nullptr;
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.kill", "timed.kill"}));
}

TEST_F(GameEventBusTest, AnAchievementLeavingDuringAnEventDoesNotDisturbThePass) {
    AddAchievement("x")->leaveOnKill = true;
    AddAchievement("y");
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"x.kill", "y.kill"}));
    heard.clear();
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"y.kill"}));
}

TEST_F(GameEventBusTest, TheLevelEventReachesAchievementsOnly) {
    auto a = MakeQwest("a");
    manager->ActiveQwests = {a.get()};
    AddAchievement("x");
    manager->Event->GetLevelEvent(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"x.level7"}));
}

TEST_F(GameEventBusTest, AMissionWithoutACurrentTaskIsLoggedAndSkipped) {
    auto broken = MakeQwest("broken"), a = MakeQwest("a");
    broken->currentTask = nullptr;
    manager->ActiveQwests = {broken.get(), nullptr, a.get()};
    engine::LogCapture log;
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.kill"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"broken\" has no current task"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(GameEventBusTest, TheManagerGoesWithItsObject) {
    world->Destroy(&manager->Owner());
    Frames(1);
    EXPECT_THROW(GameEventManager::Instance(), std::runtime_error);
}

}  // namespace
