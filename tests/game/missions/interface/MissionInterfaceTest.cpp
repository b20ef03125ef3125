// The mission interface: the countdown's texts and its end, the completion panel's lines and
// its pause, the mission list on the pause menu and the direction arrow.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/LogCapture.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/missions/QwestProfile.h"
#include "game/missions/interface/DirectionArrow.h"
#include "game/missions/interface/QwestCompleteLineContent.h"
#include "game/missions/interface/QwestPanelManager.h"
#include "game/missions/interface/QwestPoint.h"
#include "game/missions/tasks/ReachPointTask.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "../QwestWorld.h"

using namespace game;

namespace {

class MissionInterfaceTest : public qwest_test::QwestWorld {
protected:
    // Looks the mission up by address among the active ones, so a finished, failed or cancelled
    // mission gives false.
    bool Running(const Qwest* qwest) const {
        return std::find(manager->ActiveQwests.begin(), manager->ActiveQwests.end(), qwest) != manager->ActiveQwests.end();
    }
    // Reads the panel's rows in child order, which is the order the tests compare. Switched-off
    // children are passed over, and a row without a Text on its own object is given as "[icon]",
    // so one list can check both kinds of line and their sequence.
    std::vector<std::string> PanelLines() const {
        std::vector<std::string> lines;
        for (engine::Transform* line : panel->ContentContainer->GetTransform().Children()) {
            if (!line->Owner().ActiveSelf()) continue;
            if (auto* text = line->Owner().GetComponent<engine::Text>()) lines.push_back(text->GetText());
            else lines.push_back("[icon]");
        }
        return lines;
    }
};

TEST_F(MissionInterfaceTest, TheCountdownShowsMinutesAndSecondsAndChangesOnlyOnAWholeSecond) {
    struct Case {
        float seconds;
        // Seconds are cut down, not rounded: 59.99 gives 00:59 and 0.5 gives 00:00. There is no
        // hours part, so 3600 s reads 60:00, and 605 s is 10 minutes and 5 seconds.
        const char* text;
    } cases[] = {{125.f, "02:05"}, {59.99f, "00:59"}, {3600.f, "60:00"}, {0.5f, "00:00"}, {605.f, "10:05"}};
    for (const Case& c : cases) {
        timer->StartCountdown(c.seconds, nullptr);
        EXPECT_EQ(timer->TimerText->GetText(), c.text) << c.seconds;
        // Ending clears and hides the text, so each case has to show it anew.
        timer->EndCountdown();
        EXPECT_EQ(timer->TimerText->GetText(), "");
        EXPECT_FALSE(timer->TimerText->Owner().ActiveSelf());
    }
    timer->StartCountdown(125.f, nullptr);
    // Ten steps of 0.02 s take 0.2 s off 125, leaving about 124.8 s, which is cut to 02:04.
    // displayedSec holds only the seconds part, 4.
    Frames(10, 0.02f);
    EXPECT_EQ(timer->TimerText->GetText(), "02:04");
    EXPECT_FLOAT_EQ(timer->displayedSec, 4.f);
    timer->EndCountdown();
}

TEST_F(MissionInterfaceTest, AtZeroTheTimedMissionFailsEvenWithItsLastStepAboutToEnd) {
    // One step and a limit of 0.1 s; the ten frames below run for 0.2 s, so the countdown is sure
    // to reach zero.
    Qwest* timed = Mission("Timed", 1, 0.1f);
    Load();
    manager->StartQwest(timed);
    ASSERT_TRUE(timer->countdown);
    Frames(10, 0.02f);
    EXPECT_FALSE(Running(timed));
    // Failing takes the mission off the active list without marking it completed, so both have to
    // be checked.
    EXPECT_FALSE(timed->Completed());
    EXPECT_FALSE(timer->countdown);
    // The timer must also let go of the mission, or it would go on pointing at one that no longer
    // runs.
    EXPECT_EQ(timer->currentQwest, nullptr);
}

TEST_F(MissionInterfaceTest, TheCompletionPanelListsMoneyExperienceTheItemIconAndRespectInThatOrder) {
    engine::SceneObject& icon = world->CreateObject("IconLine");
    icon.AddComponent<engine::Image>();
    // The object serves as a template for the icon line, so it is kept off and only its copies are
    // seen.
    icon.SetActive(false);
    panel->LineWithImageSample.Reset(&icon);
    GameItem* hat = Catalogue({7})->GetItem(7);
    // The sprite has to be registered under its name before Get can find it.
    engine::Sprites().Add({"HatIcon"});
    hat->ShopVariables.ItemIcon = engine::Sprites().Get("HatIcon");
    // Without this check a missing sprite would let the comparison at the end pass with null on
    // both sides.
    ASSERT_NE(hat->ShopVariables.ItemIcon, nullptr);

    UniversalReward reward;
    reward.MoneyReward = 500;
    reward.ExperienceReward = 40;
    reward.ItemRewardID = 7;
    // The line names the faction only; the amount of 1 doesn't appear in "+Police respect".
    reward.RelationRewards = {{Faction::Police, 1.f}};
    panel->ShowCompletedQwestInfo("Mission complete", reward);
    EXPECT_EQ(panel->HeaderText->GetText(), "Mission complete");
    EXPECT_EQ(PanelLines(), (std::vector<std::string>{"+500 $!", "+40 EXP!", "[icon]", "+Police respect"}));
    // The reward has one item and so one icon line, which makes the last image found in the
    // container the one to compare.
    const engine::Image* shown = nullptr;
    for (engine::Transform* line : panel->ContentContainer->GetTransform().Children())
        if (auto* image = line->Owner().GetComponent<engine::Image>()) shown = image;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSprite(), hat->ShopVariables.ItemIcon);
    panel->HideQwestInfo();

    // A second showing replaces the lines.
    UniversalReward gems;
    gems.MoneyReward = 3;
    // Turns the same MoneyReward field into gems, so 3 reads "+3 gems!" and not "+3 $!". The
    // fields left at their defaults add no lines of their own.
    gems.RewardInGems = true;
    panel->ShowCompletedQwestInfo("Achievment unlocked", gems);
    EXPECT_EQ(PanelLines(), (std::vector<std::string>{"+3 gems!"}));
    panel->HideQwestInfo();
}

// A line made of several widgets (a shadow under the text, a frame under the icon) is written
// into the widgets its line content names, in every copy the pool hands out.
TEST_F(MissionInterfaceTest, TheCompletionPanelWritesEachLineIntoTheWidgetsItsContentNames) {
    engine::SceneObject& textLine = world->CreateObject("TextLine");
    // The shadow is made the first child on purpose: code that simply took the first Text below
    // the line would write into it instead of the face.
    engine::SceneObject& shadow = world->CreateObject("Shadow");
    shadow.GetTransform().SetParent(&textLine.GetTransform(), false);
    shadow.AddComponent<engine::Text>()->SetText("shadow");
    engine::SceneObject& face = world->CreateObject("Face");
    face.GetTransform().SetParent(&textLine.GetTransform(), false);
    // TextSample names the face, so that is the one widget the panel may write to.
    textLine.AddComponent<QwestCompleteLineContent>()->TextSample.Reset(face.AddComponent<engine::Text>());
    textLine.SetActive(false);
    engine::SceneObject& iconLine = world->CreateObject("IconLine");
    engine::SceneObject& frame = world->CreateObject("Frame");
    frame.GetTransform().SetParent(&iconLine.GetTransform(), false);
    frame.AddComponent<engine::Image>();
    engine::SceneObject& picture = world->CreateObject("Picture");
    picture.GetTransform().SetParent(&iconLine.GetTransform(), false);
    // The frame also carries an Image and comes first, so the icon line sets the same trap as the
    // text line.
    iconLine.AddComponent<QwestCompleteLineContent>()->ImageSample.Reset(picture.AddComponent<engine::Image>());
    iconLine.SetActive(false);
    panel->LineWithTextSample.Reset(&textLine);
    panel->LineWithImageSample.Reset(&iconLine);
    GameItem* hat = Catalogue({7})->GetItem(7);
    engine::Sprites().Add({"HatIcon"});
    hat->ShopVariables.ItemIcon = engine::Sprites().Get("HatIcon");

    UniversalReward reward;
    reward.MoneyReward = 500;
    reward.ExperienceReward = 40;
    reward.ItemRewardID = 7;
    panel->ShowCompletedQwestInfo("Mission complete", reward);
    std::vector<std::string> faces, shadows;
    const engine::Image* frameShown = nullptr;
    const engine::Image* pictureShown = nullptr;
    for (engine::Transform* line : panel->ContentContainer->GetTransform().Children()) {
        ASSERT_NE(&line->Owner(), &textLine) << "copies, not the template";
        const auto* content = line->Owner().GetComponent<QwestCompleteLineContent>();
        ASSERT_NE(content, nullptr);
        // Tells the two kinds of line apart: a text line's content has TextSample set, an icon
        // line's leaves it null and is handled in the else branch.
        if (const engine::Text* text = content->TextSample.Get()) {
            // A copy has to point at its own child. If the reference still led to the template's
            // face, the copies would share one text and show nothing of their own.
            EXPECT_TRUE(text->GetTransform().IsChildOf(line->Owner().GetTransform())) << "its own copy's widget";
            faces.push_back(text->GetText());
            shadows.push_back(line->FindChild("Shadow")->Owner().GetComponent<engine::Text>()->GetText());
        } else {
            pictureShown = content->ImageSample.Get();
            frameShown = line->FindChild("Frame")->Owner().GetComponent<engine::Image>();
        }
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"+500 $!", "+40 EXP!"}));
    // One untouched shadow for each of the two text lines.
    EXPECT_EQ(shadows, (std::vector<std::string>{"shadow", "shadow"}));
    ASSERT_TRUE(pictureShown && frameShown);
    EXPECT_EQ(pictureShown->GetSprite(), hat->ShopVariables.ItemIcon);
    // The frame never had a sprite, so any sprite here would have been written to the wrong image.
    EXPECT_EQ(frameShown->GetSprite(), nullptr);
    panel->HideQwestInfo();
}

// The hide routine waits for the panel's group to fade to half.
TEST_F(MissionInterfaceTest, TheCompletionPanelsHideRoutineEndsOnceItsGroupHasFadedToHalf) {
    auto* group = panel->Owner().AddComponent<engine::CanvasGroup>();
    panel->CanvasGroup.Reset(group);
    bool ended = false;
    // The panel and the flag come in as parameters, not captures, because a coroutine keeps its
    // parameters in its own frame while captures stay in the lambda object. The flag is still a
    // reference, so `ended` must outlive the routine.
    auto waiter = [](QwestCompletePanel* shown, bool& done) -> engine::Routine {
        // Waits for the hide routine as a nested one, so the flag turns true only after that
        // routine has returned.
        co_await engine::WaitFor{shown->StartRoutine(shown->HideEnumerator())};
        done = true;
    };
    panel->StartRoutine(waiter(panel, ended));
    Frames(3);
    EXPECT_FALSE(ended);
    // Still above half, so the routine has to go on waiting.
    group->Alpha = 0.6f;
    Frames(3);
    EXPECT_FALSE(ended);
    // Exactly half is enough: the limit itself counts as faded.
    group->Alpha = 0.5f;
    Frames(2);
    EXPECT_TRUE(ended);
}

TEST_F(MissionInterfaceTest, HidingTheCompletionPanelNeverUnpausesAGameAnotherOwnerPaused) {
    // Each owner pauses under its own token, and play resumes only when no token is left. This one
    // is taken before the panel adds its own.
    GameplayUtils::PauseGame("PausePanel");
    UniversalReward reward;
    reward.MoneyReward = 10;
    panel->ShowCompletedQwestInfo("Mission complete", reward);
    EXPECT_TRUE(panel->rewardShow);
    panel->HideQwestInfo();
    EXPECT_TRUE(GameplayUtils::IsPausedBy("PausePanel"));
    // The panel has given back its own token, and only that one.
    EXPECT_FALSE(GameplayUtils::IsPausedBy(QwestCompletePanel::PauseToken));
    GameplayUtils::ResumeGame("PausePanel");
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

class MissionListTest : public MissionInterfaceTest {
protected:
    // Builds a switched-off list with three records on top of the mission world. The list reads
    // the running missions when it is switched on, so each test sets up its missions first and
    // then activates it.
    void SetUp() override {
        MissionInterfaceTest::SetUp();
        engine::SceneObject& listObject = world->CreateObject("MissionList");
        listObject.SetActive(false);
        list = listObject.AddComponent<QwestPanelManager>();
        engine::Sprites().Add({"Marked"});
        engine::Sprites().Add({"Plain"});
        // Two different sprites, so that a record's background tells whether its mission is the
        // marked one.
        list->markSprite = engine::Sprites().Get("Marked");
        list->defaultSprite = engine::Sprites().Get("Plain");
        // Record 0 is the notice that no mission runs, which leaves records 1 and 2 for missions:
        // the list can hold two.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& record = world->CreateObject("Record " + std::to_string(i));
            record.GetTransform().SetParent(&listObject.GetTransform(), false);
            record.AddComponent<engine::Image>();
            // The text sits on a child of the record while the background image is on the record
            // itself, which is why TextOf searches the children and Background does not.
            engine::SceneObject& text = world->CreateObject("Text");
            text.GetTransform().SetParent(&record.GetTransform(), false);
            text.AddComponent<engine::Text>();
            list->Records.emplace_back(record.AddComponent<QwestUIRecord>());
        }
    }
    QwestUIRecord& Record(size_t i) { return *list->Records[i].Get(); }
    bool Shows(size_t i) { return Record(i).Owner().ActiveSelf(); }
    std::string TextOf(size_t i) { return Record(i).GetComponentInChildren<engine::Text>(true)->GetText(); }
    const engine::SpritePtr& Background(size_t i) { return Record(i).GetComponent<engine::Image>()->GetSprite(); }

    QwestPanelManager* list = nullptr;
};

TEST_F(MissionListTest, OpenedItShowsEachRunningMissionItsRecordsCanHoldAndLogsTheRest) {
    list->Owner().SetActive(true);
    EXPECT_TRUE(Shows(0)) << "no mission runs";
    EXPECT_FALSE(Shows(1));
    EXPECT_FALSE(Shows(2));
    list->Owner().SetActive(false);

    Qwest* a = Mission("A");
    Qwest* b = Mission("B");
    Qwest* c = Mission("C");
    Load();
    // Starts them in the order A, B, C, and the records are filled in that same order, so C is the
    // one without a place.
    for (Qwest* q : {a, b, c}) manager->StartQwest(q);
    // Set up before the list is switched on, because the message about C is logged while the list
    // fills.
    engine::LogCapture captured;
    list->Owner().SetActive(true);
    // The notice gives way as soon as a mission runs.
    EXPECT_FALSE(Shows(0));
    EXPECT_EQ(Record(1).Qwest, a);
    EXPECT_EQ(Record(2).Qwest, b);
    EXPECT_EQ(TextOf(1), "A title: A step 0");
    EXPECT_TRUE(captured.Contains("no record left for the running mission \"C\""));
    // The last started is marked.
    EXPECT_EQ(Background(1), list->defaultSprite);
    // C holds the mark but has no record, so no background shows it yet; the click moves the mark
    // to A.
    Record(1).RecordClick();
    EXPECT_EQ(manager->MarkedQwest, a);
    EXPECT_EQ(Background(1), list->markSprite);
    EXPECT_EQ(Background(2), list->defaultSprite);

    // During a massacre the marked mission stays.
    manager->MassacreTaskActive = true;
    // Clicking B would normally move the mark there; with the massacre flag set the click changes
    // nothing.
    Record(2).RecordClick();
    EXPECT_EQ(manager->MarkedQwest, a);
    manager->MassacreTaskActive = false;

    // Cancelling fails the mission and the list shows what runs now.
    Record(1).CancelQwest();
    EXPECT_FALSE(Running(a));
    // A cancelled mission isn't used up: it can be started again.
    EXPECT_TRUE(Available(a));
    // With A gone the others move up one record each, so C now fits.
    EXPECT_EQ(Record(1).Qwest, b);
    EXPECT_EQ(Record(2).Qwest, c);
}

TEST_F(MissionListTest, CancellingTheTimedMissionEndsItsCountdown) {
    Qwest* timed = Mission("Timed", 1, 60.f);
    Load();
    manager->StartQwest(timed);
    list->Owner().SetActive(true);
    ASSERT_EQ(Record(1).Qwest, timed);
    // Cancelling from the list must do more than drop the mission: the timer has to stop and the
    // manager's CurrentTimeQwest has to be cleared, or the countdown would run on for nothing.
    Record(1).CancelQwest();
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    // No mission is left, so the notice record returns.
    EXPECT_TRUE(Shows(0));
}

TEST_F(MissionInterfaceTest, TheArrowPointsAtTheMarkedMissionsPointAndFollowsTheArrowSetting) {
    // The manager makes the point for a step from a prefab, so the test supplies one: a trigger
    // sphere with a QwestPoint, turned into a template before it is assigned.
    engine::SceneObject& point = world->CreateObject("QwestPoint");
    point.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    point.AddComponent<QwestPoint>();
    world->ConvertToTemplate(point);
    manager->QwestPointPrefab.object.Reset(&point);
    auto* arrow = world->CreateObject("Arrow").AddComponent<DirectionArrow>();
    Frames(3);
    EXPECT_FALSE(arrow->Owner().ActiveSelf()) << "nothing to point at";

    // The mission is put together by hand here because the arrow's direction can only be checked
    // against a step with a known position.
    std::vector<std::unique_ptr<BaseTask>> steps;
    auto reach = std::make_unique<ReachPointTask>();
    reach->PointPosition = {30.f, 0.f, 40.f};
    steps.push_back(std::move(reach));
    auto qwest = std::make_unique<Qwest>(std::move(steps));
    qwest->Name = "Walk";
    // Taken before the move: pending owns the mission afterwards, but the object stays at the same
    // address.
    Qwest* walk = qwest.get();
    pending.push_back(std::move(qwest));
    Load();
    manager->StartQwest(walk);
    // Starting the mission switches the arrow on at once; the frames that follow give it time to
    // turn.
    ASSERT_TRUE(arrow->Owner().ActiveSelf());
    Frames(3);
    // Measured from the arrow's own position, since that need not be the origin.
    const glm::vec3 toPoint = glm::normalize(glm::vec3(30.f, 0.f, 40.f) - arrow->GetTransform().Position());
    // A dot product above 0.999 means less than about 2.6 degrees off the true direction.
    EXPECT_GT(glm::dot(arrow->GetTransform().Forward(), toPoint), 0.999f);

    // Switched off on the pause menu's toggle: stored, and the arrow goes.
    engine::SceneObject& toggleObject = world->CreateObject("ArrowToggle");
    auto* toggle = toggleObject.AddComponent<engine::Toggle>();
    toggleObject.AddComponent<QwestArrowToggle>();
    // Lets the new component put the stored setting on the toggle, which is on at this point.
    Frames(1);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    // The change is stored in the profile straight away, and the arrow follows without a frame in
    // between.
    EXPECT_FALSE(QwestProfile::QwestArrow());
    EXPECT_FALSE(arrow->Owner().ActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(arrow->Owner().ActiveSelf());

    // Once the point is reached nothing is left to point at.
    manager->Event->PointReachedEvent({}, walk->currentTask);
    // The mission's only step is done, so the arrow finds no target and hides although the setting
    // is still on.
    Frames(3);
    EXPECT_FALSE(arrow->Owner().ActiveSelf());
}

}  // namespace
