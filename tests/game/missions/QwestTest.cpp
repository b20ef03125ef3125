// Missions as the manager runs them: starting, moving on, completing, failing, resolving, and
// what the done record keeps across a restart.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/LogCapture.h"
#include "game/missions/QwestProfile.h"
#include "QwestWorld.h"

using namespace game;

namespace {

// Runs missions through the event manager in the scene built by the fixture, and checks the
// running list, the marked mission, the countdown, the message log, the player's money and the
// done record. Mission creates a mission and keeps it pending; parent and child links must be set
// before Load, which picks the top missions by their missing parent and hands ownership to the
// manager. After StartQwest, StepOf moves the current step on or back, and moving on from the last
// step completes the mission. StepOf casts without a check, so it needs a mission that still has a
// current step.
class QwestTest : public qwest_test::QwestWorld {};

TEST_F(QwestTest, StartingIsRefusedWhenNotAvailableOrWhileATimedMissionRuns) {
    Qwest* timed = Mission("timed", 2, 60.f);
    Qwest* plain = Mission("plain");
    Qwest* stranger = Mission("stranger");
    Load();
    // Not handed over as available: made here after the load.
    Qwest* unknown = Mission("unknown");

    // This mission is still pending in the fixture and the manager was never given it, so starting
    // it must change nothing.
    manager->StartQwest(unknown);
    EXPECT_TRUE(manager->ActiveQwests.empty());

    manager->StartQwest(timed);
    ASSERT_EQ(manager->ActiveQwests, std::vector<Qwest*>{timed});
    EXPECT_EQ(manager->CurrentTimeQwest, timed);
    EXPECT_EQ(manager->MarkedQwest, timed);
    EXPECT_TRUE(timer->countdown);
    // The 60 seconds are shown as minutes and seconds.
    EXPECT_EQ(timer->TimerText->GetText(), "01:00");
    // Starting takes a mission off the available list, whereas the refused one below stays on it.
    EXPECT_FALSE(Available(timed));

    manager->StartQwest(plain);
    EXPECT_EQ(manager->ActiveQwests, std::vector<Qwest*>{timed}) << "refused while the timed one runs";
    EXPECT_TRUE(Available(plain));
    (void)stranger;
}

TEST_F(QwestTest, AnAdditionalTimerAddsTimeOnlyToATimedMission) {
    for (const float timerValue : {0.f, 30.f}) {
        Qwest* qwest = Mission(timerValue > 0 ? "timed" : "untimed", 2, timerValue);
        // The extra time belongs to the second step, so it is due when Forward moves on to that
        // step and not at the start.
        qwest->TasksList[1]->AdditionalTimer = 15.f;
        Load();
        manager->StartQwest(qwest);
        // No frame runs between this reading and the step, so the countdown itself takes nothing
        // off and the difference is exactly the 15 seconds added.
        const float before = timer->currentTimerValue;
        // Counting from here leaves out lines that were logged before the step.
        const size_t lines = LogLines().size();
        StepOf(*qwest).Forward();
        if (timerValue > 0) {
            EXPECT_FLOAT_EQ(timer->currentTimerValue, before + 15.f);
            ASSERT_EQ(LogLines().size(), lines + 1);
            EXPECT_EQ(LogLines().back(), "+15 seconds");
        } else {
            EXPECT_FLOAT_EQ(timer->currentTimerValue, before);
            EXPECT_EQ(LogLines().size(), lines) << "nothing logged";
        }
        // Ends this round's mission, so that the next round starts with none running.
        manager->QwestFailed(qwest);
    }
}

// The last step's end: the finished line, the countdown's end, the reward, then the panel
// showing "Mission complete" and pausing play; then the mission is retired once.
TEST_F(QwestTest, CompletionEndsTheCountdownBeforePayingAndShowsThePanelAfter) {
    Qwest* qwest = Mission("job", 1, 90.f);
    qwest->Rewards.MoneyReward = 250;
    qwest->ShowQwestCompletePanel = true;
    Load();
    manager->StartQwest(qwest);
    // The order of events is visible only from inside the payment, so the listener records the
    // state at that moment; after Forward returns, it has all happened.
    struct Seen {
        bool countdown, panel, finishedLogged;
    };
    std::vector<Seen> atPayment;
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int32_t) {
        const auto lines = LogLines();
        atPayment.push_back({timer->countdown, panel->rewardShow,
                             std::find(lines.begin(), lines.end(), "'job title' complete!") != lines.end()});
    });
    // The reward is measured against this amount, so the player's starting money does not matter.
    const int32_t money = info->GetInfoValue(PlayerInfoType::Money);

    StepOf(*qwest).Forward();
    // One entry means one payment, and it also makes the reads of element 0 below valid.
    ASSERT_EQ(atPayment.size(), 1u);
    EXPECT_FALSE(atPayment[0].countdown);
    EXPECT_FALSE(atPayment[0].panel);
    EXPECT_TRUE(atPayment[0].finishedLogged);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), money + 250);
    EXPECT_TRUE(panel->rewardShow);
    EXPECT_EQ(panel->HeaderText->GetText(), "Mission complete");
    EXPECT_TRUE(GameplayUtils::IsPausedBy(QwestCompletePanel::PauseToken));
    // Retired: no longer running, the timed state cleared, and it hears nothing further.
    EXPECT_TRUE(manager->ActiveQwests.empty());
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_EQ(manager->MarkedQwest, nullptr);
    EXPECT_TRUE(QwestProfile::IsDone("job"));
    // Ends the steps a second time by hand. A mission that was still heard by the manager would
    // pay another 250.
    qwest->MoveToTask(nullptr);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), money + 250) << "paid once";

    panel->HideQwestInfo();
    // Hiding the panel gives its pause back, and no other pause is left behind.
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

TEST_F(QwestTest, GoingBackFromTheFirstStepFailsTheMissionAndPaysNothing) {
    Qwest* qwest = Mission("back", 2);
    qwest->Rewards.MoneyReward = 100;
    Load();
    const int32_t money = info->GetInfoValue(PlayerInfoType::Money);
    manager->StartQwest(qwest);
    StepOf(*qwest).Forward();
    // StepOf is called anew each time because the current step changes with each move.
    StepOf(*qwest).Back();
    EXPECT_EQ(qwest->currentTask, qwest->TasksList[0].get()) << "back one step";
    // The first step has no previous one, so going back from it fails the mission.
    StepOf(*qwest).Back();
    EXPECT_TRUE(manager->ActiveQwests.empty());
    EXPECT_FALSE(qwest->Completed());
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), money);
    EXPECT_EQ(LogLines().back(), "'back title' failed!");
    EXPECT_TRUE(Available(qwest)) << "it can be started again";
    EXPECT_FALSE(QwestProfile::IsDone("back"));
}

TEST_F(QwestTest, FailingTheMarkedMissionMarksTheFirstRemainingOne) {
    Qwest* a = Mission("a");
    Qwest* b = Mission("b");
    Qwest* c = Mission("c");
    Load();
    for (Qwest* q : {a, b, c}) manager->StartQwest(q);
    // The mission started last is the marked one.
    ASSERT_EQ(manager->MarkedQwest, c);
    manager->QwestFailed(c);
    // With c gone, a and b still run in the order they were started, so the mark goes to a;
    // cancelling a then passes it to b.
    EXPECT_EQ(manager->MarkedQwest, a);
    EXPECT_EQ(manager->ActiveQwests, (std::vector<Qwest*>{a, b}));
    manager->QwestCancel(a);
    EXPECT_EQ(manager->MarkedQwest, b);
    EXPECT_EQ(LogLines().back(), "a title canceled");
    // Neither running any more: failing and cancelling them again change nothing.
    const size_t lines = LogLines().size();
    manager->QwestFailed(a);
    manager->QwestCancel(c);
    // An unchanged number of lines shows that both calls were ignored.
    EXPECT_EQ(LogLines().size(), lines);
}

TEST_F(QwestTest, ATimedMissionFailsWhenItsCountdownRunsOutAndCanBeStartedAgain) {
    Qwest* qwest = Mission("race", 2, 1.f);
    Load();
    manager->StartQwest(qwest);
    // Enough frames to outlast the countdown of 1 second.
    Frames(70);
    EXPECT_TRUE(manager->ActiveQwests.empty());
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(timer->countdown);
    EXPECT_TRUE(Available(qwest));
    // The failed mission gets a start trigger in the world again, besides being listed as
    // available.
    EXPECT_EQ(StartTriggers(), std::vector<Qwest*>{qwest});
    manager->StartQwest(qwest);
    EXPECT_EQ(manager->ActiveQwests, std::vector<Qwest*>{qwest});
    EXPECT_EQ(qwest->currentTask, qwest->TasksList[0].get()) << "from its first step";
}

TEST_F(QwestTest, ResolvingRecordsAOneOffMissionOnceAndQueuesItsChildrenOrARepeatableOneItself) {
    Qwest* parent = Mission("parent");
    Qwest* child = Mission("child");
    Qwest* again = Mission("again");
    again->RepeatableQuest = true;
    // Both directions are set by hand. The parent pointer keeps the child out of the top missions
    // in Load, and the parent's tree holds the child that becomes available later.
    child->ParentQwest = parent;
    parent->QwestTree.push_back(child);
    Load();
    EXPECT_EQ(StartTriggers(), (std::vector<Qwest*>{parent, again})) << "the child waits for its parent";

    manager->StartQwest(parent);
    StepOf(*parent).Forward();
    // Comparing the whole map also proves that the child has no entry yet.
    EXPECT_EQ(QwestProfile::QwestStatus(), (std::map<std::string, bool>{{"parent", true}}));
    EXPECT_TRUE(Available(child));
    EXPECT_FALSE(Available(parent));
    // The mission was already resolved by its last step; doing it again must leave the record with
    // one entry.
    manager->QwestResolved(parent);
    EXPECT_EQ(QwestProfile::QwestStatus().size(), 1u);

    manager->StartQwest(again);
    StepOf(*again).Forward();
    EXPECT_FALSE(QwestProfile::QwestStatus().contains("again")) << "a repeatable mission is not recorded";
    EXPECT_TRUE(Available(again));
}

TEST_F(QwestTest, ADoneMissionIsRememberedAfterARestartAndItsChildrenAreAvailable) {
    // Called once for each run. The missions go with the old world, and the second build uses the
    // same names because the done record is kept by name.
    const auto build = [&] {
        Qwest* parent = Mission("first");
        Qwest* child = Mission("second");
        child->ParentQwest = parent;
        parent->QwestTree.push_back(child);
        Load();
        return std::pair{parent, child};
    };
    auto [first, second] = build();
    manager->StartQwest(first);
    StepOf(*first).Forward();

    Restart();
    // Replaces both pointers, which belonged to the manager that Restart destroyed.
    std::tie(first, second) = build();
    EXPECT_FALSE(Available(first));
    EXPECT_TRUE(Available(second));
    // Only the child has a trigger: the finished parent must not be offered again.
    EXPECT_EQ(StartTriggers(), std::vector<Qwest*>{second});
}

TEST_F(QwestTest, ADamagedDoneRecordIsLoggedAndReadsAsNothingDone) {
    // A record cut off in the middle, stored before the manager loads its missions.
    engine::Preferences().SetString("QwestStatus", "{\"$content\": [1, 2");
    engine::Preferences().Flush();
    engine::LogCapture capture;
    Qwest* qwest = Mission("any");
    Load();
    EXPECT_TRUE(Available(qwest));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "QwestStatus"));
    // Reading must not overwrite a record it cannot parse.
    EXPECT_EQ(engine::Preferences().GetString("QwestStatus", ""), "{\"$content\": [1, 2") << "kept as it was";
}

}  // namespace
