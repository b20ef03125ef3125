/*
 * Raises game events through a GameEventManager in a test world and checks which missions and
 * achievements hear them, and in what order. The listeners append to the vector behind g_heard,
 * which the fixture points at its own log, so a test raises an event and compares that log. Other
 * tests cover the manager's lifetime, its error messages, and achievement progress kept across a
 * rebuilt world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/missions/GameEventManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Listeners dereference this without a check, so they may receive events only between the
// fixture's SetUp and the end of its TearDown.
std::vector<std::string>* g_heard = nullptr;

struct RecordingTask : BaseTask {
    std::string name;
    explicit RecordingTask(std::string n) : name(std::move(n)) {}
    void NpcKilledEvent(const glm::vec3&, Faction, HitEntity*, HitEntity*) override { g_heard->push_back(name + ".kill"); }
    void GetLevelEvent(int32_t level) override { g_heard->push_back(name + ".level" + std::to_string(level)); }
};

struct RecordingAchievement : Achievement {
    std::string name;
    // Makes the achievement complete itself inside its own handler, while the kill is still being
    // delivered. The kill is recorded first, so it still shows in the log.
    bool leaveOnKill = false;
    void NpcKilledEvent(const glm::vec3&, Faction, HitEntity*, HitEntity*) override {
        g_heard->push_back(name + ".kill");
        if (leaveOnKill) AchievComplite();
    }
    void GetLevelEvent(int32_t level) override { g_heard->push_back(name + ".level" + std::to_string(level)); }
};

// Builds a mission with one recording task. Tests hand the manager raw pointers, so the returned
// owner must stay alive while events are raised. No test sets a current task before a kill; they
// rely on the new mission already having one.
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
        // The base tear-down runs before g_heard is cleared, so a listener called during it still
        // has a vector to write to.
        WorldTest::TearDown();
        g_heard = nullptr;
    }
    // Joins only activeAchievements, which is enough to hear events. The restart test also adds
    // its achievement to allAchievements.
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
        // Without this, an Instance() that returned normally would let the test pass unnoticed.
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
    // The timed mission is also in ActiveQwests, yet must be heard just once, with "a" silent. No
    // achievement is added here, so the test shows nothing about them.
    manager->CurrentTimeQwest = timed.get();
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"timed.kill"}));

    heard.clear();
    // Clearing the pointer alone brings back normal delivery in list order: the log goes from
    // timed.kill to a.kill, timed.kill.
    manager->CurrentTimeQwest = nullptr;
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.kill", "timed.kill"}));
}

TEST_F(GameEventBusTest, AnAchievementLeavingDuringAnEventDoesNotDisturbThePass) {
    AddAchievement("x")->leaveOnKill = true;
    // Added after "x", so a pass upset by "x" leaving would show as a missing or repeated y.kill.
    // The first kill reaches both, the second only "y".
    AddAchievement("y");
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"x.kill", "y.kill"}));
    heard.clear();
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"y.kill"}));
}

// Hears every event and writes down that it came.
template <class Base>
struct HearsEverything : Base {
    std::string label;
    // Records who heard, not which event, so the log has to be emptied between events.
    void Heard() { g_heard->push_back(label); }
    void PlayerDeadEvent(int32_t) override { Heard(); }
    void NpcKilledEvent(const glm::vec3&, Faction, HitEntity*, HitEntity*) override { Heard(); }
    void PickedQwestItemEvent(const glm::vec3&, QwestPickupType, BaseTask*) override { Heard(); }
    void PointReachedEvent(const glm::vec3&, BaseTask*) override { Heard(); }
    void PointReachedByVehicleEvent(const glm::vec3&, BaseTask*, DrivableVehicle*) override { Heard(); }
    void GetIntoVehicleEvent(DrivableVehicle*) override { Heard(); }
    void GetOutVehicleEvent(DrivableVehicle*) override { Heard(); }
    void PickUpCollectionEvent(const std::string&) override { Heard(); }
    void GetLevelEvent(int32_t) override { Heard(); }
    void GetShopEvent() override { Heard(); }
    void VehicleDrawingEvent(DrivableVehicle*) override { Heard(); }
};
struct EveryEventTask : HearsEverything<BaseTask> {
    EveryEventTask() { label = "task"; }
    // Kept out of the shared template, so the achievement never records it; the BuyItemEvent row
    // expects only "task".
    void BuyItemEvent(GameItem*) override { Heard(); }
};
struct EveryEventAchievement : HearsEverything<Achievement> {
    EveryEventAchievement() { label = "achievement"; }
};

TEST_F(GameEventBusTest, EachEventReachesTheListenersItsKindGoesTo) {
    std::vector<std::unique_ptr<BaseTask>> tasks;
    tasks.push_back(std::make_unique<EveryEventTask>());
    Qwest mission(std::move(tasks));
    manager->ActiveQwests = {&mission};
    manager->activeAchievements.emplace_back(world->CreateObject("Every").AddComponent<EveryEventAchievement>());
    // The cast is unchecked and holds only while Event points at a GameEvent.
    auto* bus = static_cast<GameEventManager::GameEvent*>(manager->Event.get());
    const glm::vec3 at{1, 2, 3};
    struct Case {
        const char* event;
        std::function<void()> raise;
        // The expected listeners, in order, for this row; the fixture's member of the same name
        // holds the actual log.
        std::vector<std::string> heard;
    };
    const std::vector<std::string> both{"task", "achievement"}, achievementOnly{"achievement"}, taskOnly{"task"};
    const Case cases[] = {
        {"PlayerDeadEvent", [&] { bus->PlayerDeadEvent(2); }, both},
        {"NpcKilledEvent", [&] { bus->NpcKilledEvent(at, Faction::Gang, nullptr, nullptr); }, both},
        {"PickedQwestItemEvent", [&] { bus->PickedQwestItemEvent(at, QwestPickupType::Case, nullptr); }, both},
        {"PointReachedEvent", [&] { bus->PointReachedEvent(at, nullptr); }, both},
        {"PointReachedByVehicleEvent", [&] { bus->PointReachedByVehicleEvent(at, nullptr, nullptr); }, both},
        {"GetIntoVehicleEvent", [&] { bus->GetIntoVehicleEvent(nullptr); }, both},
        {"GetOutVehicleEvent", [&] { bus->GetOutVehicleEvent(nullptr); }, both},
        {"PickUpCollectionEvent", [&] { bus->PickUpCollectionEvent("Hook"); }, achievementOnly},
        {"GetLevelEvent", [&] { bus->GetLevelEvent(7); }, achievementOnly},
        {"GetShopEvent", [&] { bus->GetShopEvent(); }, achievementOnly},
        {"VehicleDrawingEvent", [&] { bus->VehicleDrawingEvent(nullptr); }, achievementOnly},
        {"BuyItemEvent", [&] { bus->BuyItemEvent(nullptr); }, taskOnly},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.raise();
        EXPECT_EQ(heard, c.heard) << c.event;
    }
}

TEST_F(GameEventBusTest, AMissionWithoutACurrentTaskIsLoggedAndSkipped) {
    auto broken = MakeQwest("broken"), a = MakeQwest("a");
    broken->currentTask = nullptr;
    // Two bad entries stand before a good one, so a.kill proves the pass goes on beyond both. The
    // two expected errors match the two bad entries, though only the text for "broken" is checked.
    manager->ActiveQwests = {broken.get(), nullptr, a.get()};
    engine::LogCapture log;
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.kill"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"broken\" has no current task"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(GameEventBusTest, AchievementProgressOutlivesARestartOfTheGame) {
    const std::string file = dataDir + "/preferences.db";
    // Opened before the first frame, because that is when the stored record is read; a failed open
    // ends the test here.
    ASSERT_TRUE(engine::Preferences().Open(file));
    RecordingAchievement* killer = AddAchievement("killer");
    killer->achievementName = "Killer";
    manager->allAchievements.emplace_back(killer);
    // The manager starts every achievement afresh, then reads its stored record; the progress
    // made in play is what is stored.
    Frames(1);
    killer->achiveParams = {false, 7, 50};
    // Leaving the game scene stores every achievement's record.
    world.reset();
    // Must follow the world's reset, which writes the records into the store.
    engine::Preferences().Close();

    ASSERT_TRUE(engine::Preferences().Open(file));
    world = std::make_unique<engine::World>();
    // The old manager and achievement went with the first world, so this pointer has to be renewed
    // before AddAchievement uses it.
    manager = world->CreateObject("Events").AddComponent<GameEventManager>();
    RecordingAchievement* again = AddAchievement("killer");
    again->achievementName = "Killer";
    // Progress starts at 0, so the 7 expected below can only come from the stored record. The 50
    // is the same in both runs and proves nothing by itself.
    again->achiveParams = {false, 0, 50};
    manager->allAchievements.emplace_back(again);
    Frames(1);
    EXPECT_EQ(again->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 7, 50}));
    engine::Preferences().Close();
}

TEST_F(GameEventBusTest, WithoutAManagerARaiserIsToldOnceAndNothingThrows) {
    // Takes effect without a frame, so the calls below already find no manager.
    world->DestroyImmediate(&manager->Owner());
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        IEvent* bus = GameEventManager::EventOrLog();
        EXPECT_EQ(bus, nullptr);
    }
    // Three calls each return null, but only one of them may log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameEventManager is not initialized"));
}

TEST_F(GameEventBusTest, TheManagerGoesWithItsObject) {
    world->Destroy(&manager->Owner());
    // Destroy, unlike DestroyImmediate above, is given a frame to finish before the manager is
    // expected to be gone.
    Frames(1);
    EXPECT_THROW(GameEventManager::Instance(), std::runtime_error);
}

}  // namespace
