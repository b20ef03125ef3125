// The demo city's missions as a player meets them, played in a window with keys and mouse:
// the joyride starts at its mark on the pavement past the car to try, the car is taken by its
// get-in button (getting out sends the mission back a step, getting in again on) and driven
// down the street into the mark there; the reward shows in the message log and on the
// completion panel, whose OK button lets play go on; after a restart the joyride is done. The
// timed run starts at its mark behind the spawn, its first mark adds time, and when the minute
// runs out it fails and can be started again.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "city/DesktopPlay.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/EntityManager.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestProfile.h"
#include "game/missions/interface/QwestCompletePanel.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/missions/tasks/DriveToPointTask.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/missions/tasks/StealAVehicleTask.h"
#include "game/player/Player.h"
#include "game/population/BaseStatusNPC.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/Constants.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/shell/marks/UIMarkManager.h"
#include "game/vehicles/car/DrivableCar.h"
#include "support/DesktopEventQueue.h"
#include "DesktopPlayWorld.h"

namespace {

using namespace engine;

class MissionPlayTest : public testing_support::DesktopPlayWorld {
protected:
    void SetUp() override {
        DesktopPlayWorld::SetUp();
        Frames(5);
        manager = &game::GameEventManager::Instance();
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
    }
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            ReadLog();
        }
        return done();
    }
    bool Available(const game::Qwest* qwest) const {
        const auto& list = manager->AvailableQwests();
        return std::find(list.begin(), list.end(), qwest) != list.end();
    }
    bool Running(const game::Qwest* qwest) const {
        return std::find(manager->ActiveQwests.begin(), manager->ActiveQwests.end(), qwest) != manager->ActiveQwests.end();
    }
    // Every line the message log has shown so far.
    void ReadLog() {
        game::InGameLogManager* log = game::InGameLogManager::InstanceOrLog();
        if (!log) return;
        for (const auto& line : log->Shown()) {
            const auto* text = line.Get() ? line->GetComponentInChildren<engine::Text>(true) : nullptr;
            if (text && std::find(logLines.begin(), logLines.end(), text->GetText()) == logLines.end())
                logLines.push_back(text->GetText());
        }
    }
    bool Logged(const std::string& line) const { return std::find(logLines.begin(), logLines.end(), line) != logLines.end(); }

    game::GameEventManager* manager = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(MissionPlayTest, TheJoyrideIsStartedAtItsMarkDrivenToTheEndAndRememberedAfterARestart) {
    game::Qwest* joyride = manager->FindQwest("Joyride");
    ASSERT_NE(joyride, nullptr);
    EXPECT_TRUE(Available(joyride));
    const int32_t money = game::PlayerInfoManager::Money();

    // W walks him along the pavement past the car onto the mark, which starts it; S back to
    // the car.
    Key(SDLK_w, true);
    const bool started = FramesUntil(500, [&] { return Running(joyride); });
    Key(SDLK_w, false);
    ASSERT_TRUE(started) << "at " << hero->GetTransform().Position().x;
    Key(SDLK_s, true);
    const bool offered = FramesUntil(500, [&] {
        return Shown(entry->GetInVehicleButton.Get()) && hero->GetTransform().Position().x < 61.f;
    });
    Key(SDLK_s, false);
    ASSERT_TRUE(offered) << "at " << hero->GetTransform().Position().x << ", " << hero->GetTransform().Position().z;
    EXPECT_NE(dynamic_cast<game::StealAVehicleTask*>(joyride->currentTask), nullptr);
    ASSERT_TRUE(FramesUntil(100, [&] { return hero->inputs.moveInput == glm::vec2(0.f); }));
    // While it asks for a car, the nearest cars of the traffic carry green marks on the screen.
    game::UIMarkManager* marks = game::UIMarkManager::Instance();
    ASSERT_NE(marks, nullptr);
    EXPECT_NE(world->Find("SearchProcessing_StealAVehicleTask"), nullptr);
    EXPECT_EQ(marks->m_DinamicMarks.size(), 3u);
    ASSERT_TRUE(FramesUntil(300, [&] {
        for (const auto& m : marks->m_DinamicMarks)
            if (m && m->Target() && m->Target()->GetComponent<game::DrivableVehicle>() && m->mark->m_CanvasGroup->Alpha == 1.f) return true;
        return false;
    })) << "a traffic car is marked";

    // In by the get-in button: the next step waits for the car at the mark down the street.
    Click(*entry->GetInVehicleButton);
    ASSERT_TRUE(FramesUntil(700, [&] { return entry->sitInVehicle; }));
    auto* drive = dynamic_cast<game::DriveToPointTask*>(joyride->currentTask);
    ASSERT_NE(drive, nullptr);
    Frames(2);
    EXPECT_EQ(world->Find("SearchProcessing_StealAVehicleTask"), nullptr);
    EXPECT_TRUE(marks->m_DinamicMarks.empty()) << "the car's marks went with the step";
    engine::SceneObject* mark = drive->TaskTarget();
    ASSERT_NE(mark, nullptr) << "its mark is out";

    // Out again by the get-out button: back a step, the mark gone; in again, on again.
    ASSERT_TRUE(FramesUntil(400, [&] { return Shown(entry->GetOutVehicleButton.Get()); }));
    Click(*entry->GetOutVehicleButton);
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    EXPECT_NE(dynamic_cast<game::StealAVehicleTask*>(joyride->currentTask), nullptr);
    EXPECT_EQ(drive->TaskTarget(), nullptr);
    ASSERT_TRUE(FramesUntil(500, [&] { return Shown(entry->GetInVehicleButton.Get()); }));
    Click(*entry->GetInVehicleButton);
    ASSERT_TRUE(FramesUntil(700, [&] { return entry->sitInVehicle; }));
    ASSERT_EQ(joyride->currentTask, drive);
    ASSERT_NE(drive->TaskTarget(), nullptr);

    // W drives him there; the reward is paid and shown, and the panel holds play.
    Key(SDLK_w, true);
    // A and D keep it in the far lane, past the car parked at the curb.
    const engine::Transform& car = entry->LastDrivableVehicle->GetTransform();
    const float farLane = car.Position().z - 3.7f;
    int steer = 0;
    const bool done = FramesUntil(900, [&] {
        SteerTowardsLane(car, farLane, steer);
        return joyride->Completed();
    });
    SteerTowardsLane(car, farLane, steer, false);
    Key(SDLK_w, false);
    ASSERT_TRUE(done) << "car at " << entry->LastDrivableVehicle->GetTransform().Position().x;
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 500);
    EXPECT_FALSE(Running(joyride));
    EXPECT_TRUE(game::QwestProfile::IsDone("Joyride"));
    game::QwestCompletePanel& panel = game::QwestCompletePanel::Instance();
    ASSERT_TRUE(panel.rewardShow);
    EXPECT_EQ(panel.HeaderText->GetText(), "Mission complete");
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::QwestCompletePanel::PauseToken));
    // OK closes it and play goes on; the log shows the lines as play runs.
    auto* ok = panel.MissionCompletePanel->GetComponentInChildren<engine::Button>();
    ASSERT_NE(ok, nullptr);
    Click(*ok);
    EXPECT_FALSE(panel.rewardShow);
    EXPECT_FALSE(game::GameplayUtils::AnyPause());
    ASSERT_TRUE(FramesUntil(400, [&] { return Logged("500$"); }));
    EXPECT_TRUE(Logged("'Joyride' complete!"));

    // A restart: the joyride is done and offers itself no more.
    play.reset();
    world.reset();
    engine::Preferences().Close();
    ASSERT_TRUE(engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db"));
    world = std::make_unique<engine::World>();
    engine::PhysicsWorld::Install(*world);
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game)), nullptr);
    play = std::make_unique<city::DesktopPlay>(*world);
    Frames(5);
    manager = &game::GameEventManager::Instance();
    game::Qwest* again = manager->FindQwest("Joyride");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Available(again));
    EXPECT_TRUE(Available(manager->FindQwest("CleanSweep")));
}

TEST_F(MissionPlayTest, TheTimedRunGainsTimeAtItsMarkFailsWhenTimeRunsOutAndStartsAgain) {
    WithoutAdBreaks();
    AlreadyRated();
    game::Qwest* sweep = manager->FindQwest("CleanSweep");
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(Available(sweep));
    game::QwestTimerManager& timer = game::QwestTimerManager::Instance();

    // S walks him back over the start mark: the countdown starts; on to the run's mark.
    Key(SDLK_s, true);
    ASSERT_TRUE(FramesUntil(400, [&] { return Running(sweep); }));
    EXPECT_EQ(manager->CurrentTimeQwest, sweep);
    EXPECT_TRUE(timer.TimerText->Owner().ActiveInHierarchy());
    const bool reached = FramesUntil(600, [&] { return dynamic_cast<game::MassacreTask*>(sweep->currentTask) != nullptr; });
    Key(SDLK_s, false);
    ASSERT_TRUE(reached) << "at " << hero->GetTransform().Position().x;
    EXPECT_GT(timer.currentTimerValue, 60.f) << "the step added 15 s";
    ASSERT_TRUE(FramesUntil(200, [&] { return Logged("+15 seconds"); }));

    // Under five seconds left a question offers more time for a video: yes, and once the video
    // has run (play held meanwhile) a quarter of the run's time is added. It is not asked again.
    game::UniversalYesNoPanel* question = game::UniversalYesNoPanel::Instance();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(FramesUntil(4000, [&] { return question->IsShown(); }));
    EXPECT_LT(timer.currentTimerValue, 5.f);
    EXPECT_EQ(question->MessageText->GetText(), "WATCH A VIDEO FOR MORE TIME?");
    const float left = timer.currentTimerValue;
    Click(*question->YesButton);
    ASSERT_TRUE(FramesUntil(600, [&] { return timer.currentTimerValue > left + 10.f; }));

    // Nobody taken down before the time runs out: it fails and waits at its mark again.
    ASSERT_TRUE(FramesUntil(2000, [&] { return !Running(sweep); }));
    EXPECT_FALSE(question->IsShown());
    EXPECT_FALSE(sweep->Completed());
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(timer.TimerText->Owner().ActiveInHierarchy());
    EXPECT_TRUE(Available(sweep));
    ASSERT_TRUE(FramesUntil(200, [&] { return Logged("'Clean sweep' failed!"); }));
    EXPECT_FALSE(game::QwestProfile::IsDone("CleanSweep"));

    // Back over the start mark (W), and it runs again from its first step.
    Key(SDLK_w, true);
    const bool again = FramesUntil(600, [&] { return Running(sweep); });
    Key(SDLK_w, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(sweep->currentTask, sweep->TasksList[0].get());
}

// The sweep won: at its second step a person the hero takes down ends it (the kill reported as
// the hero's, as a person's death does once the hero dealt the last blow); 300 money and 100
// experience with the VIP bonus of none.
TEST_F(MissionPlayTest, TheCleanSweepIsWonByAKillOfTheHeros) {
    game::Qwest* sweep = manager->FindQwest("CleanSweep");
    ASSERT_NE(sweep, nullptr);
    const int32_t money = game::PlayerInfoManager::Money();
    Key(SDLK_s, true);
    const bool reached = FramesUntil(1000, [&] { return dynamic_cast<game::MassacreTask*>(sweep->currentTask) != nullptr; });
    Key(SDLK_s, false);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(manager->MassacreTaskActive);
    auto* person = world->FindObjectOfType<game::BaseStatusNPC>();
    ASSERT_NE(person, nullptr);
    game::EntityManager::Instance().PlayerKillEvent(person);
    EXPECT_TRUE(sweep->Completed());
    EXPECT_FALSE(manager->MassacreTaskActive);
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(game::QwestTimerManager::Instance().countdown);
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 300);
    EXPECT_TRUE(game::QwestProfile::IsDone("CleanSweep"));
}

}  // namespace
