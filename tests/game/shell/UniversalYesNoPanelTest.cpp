// The yes/no question: what it shows, the pause it takes and gives back, and answers that ask
// again or take the panel away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/shell/menu/UIMenu.h"
#include "support/TestWorld.h"

namespace {

using game::GameplayUtils;
using game::UniversalYesNoPanel;

class UniversalYesNoPanelTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The panel takes a pause only when play is running, so one left over from an earlier test
        // would change what it does here.
        GameplayUtils::ClearPauses();
        engine::SceneObject& o = world->CreateObject("Question");
        panel = o.AddComponent<UniversalYesNoPanel>();
        body = &Element("Body", panel->Content);
        header = &Element("Header", panel->HeaderContent);
        panel->HeaderText.Reset(header->AddComponent<engine::Text>());
        panel->MessageText.Reset(body->AddComponent<engine::Text>());
        panel->YesButton.Reset(world->CreateObject("Yes").AddComponent<engine::Button>());
        menu = world->CreateObject("Menu").AddComponent<game::UIMenu>();
        panel->uIMenu.Reset(menu);
    }
    void TearDown() override {
        GameplayUtils::ClearPauses();
        WorldTest::TearDown();
    }
    // Creates an object with a layout, points the given panel field at it and leaves it hidden, so
    // that finding it active later means the panel showed it.
    engine::SceneObject& Element(const char* name, engine::Ref<engine::RectLayout>& field) {
        engine::SceneObject& o = world->CreateObject(name);
        field.Reset(o.AddComponent<engine::RectLayout>());
        o.SetActive(false);
        return o;
    }

    UniversalYesNoPanel* panel = nullptr;
    game::UIMenu* menu = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* header = nullptr;
    std::vector<std::string> answers;
};

TEST_F(UniversalYesNoPanelTest, AQuestionShowsItsTextsAndTheHeaderOnlyWhenGiven) {
    EXPECT_EQ(UniversalYesNoPanel::Instance(), panel);
    panel->DisplayOffer("New Game", "Start a new game? All progress will be lost.", nullptr, nullptr, true);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_TRUE(header->ActiveSelf());
    EXPECT_EQ(panel->HeaderText->GetText(), "New Game");
    EXPECT_EQ(panel->MessageText->GetText(), "Start a new game? All progress will be lost.");
    EXPECT_FALSE(panel->YesButton->Interactable);
    // The short form carries no header, so the one shown by the first question must be hidden
    // again, and the yes button, left disabled before, must be usable again. State must not leak
    // from one question into the next.
    panel->DisplayOffer("Are you sure you want to quit?", [] {});
    EXPECT_FALSE(header->ActiveSelf());
    EXPECT_EQ(panel->MessageText->GetText(), "Are you sure you want to quit?");
    EXPECT_TRUE(panel->YesButton->Interactable);
    EXPECT_EQ(panel->currentNoAction, nullptr);
}

// Asked while play runs the panel pauses it and each answer gives the pause back; asked while
// another panel has paused play, no answer resumes it.
TEST_F(UniversalYesNoPanelTest, AnAnswerGivesBackOnlyThePauseThePanelTook) {
    struct Case {
        const char* name;
        bool pausedBefore;
        bool yes;
    };
    const Case cases[] = {{"running, yes", false, true}, {"running, no", false, false},
                          {"paused by another, yes", true, true}, {"paused by another, no", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        if (c.pausedBefore) GameplayUtils::PauseGame("PausePanel");
        panel->DisplayOffer("Header", "Message", [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); }, false);
        EXPECT_TRUE(GameplayUtils::OnPause());
        // Despite its name, timeWasFrozen is true when the panel itself stopped play, and false
        // when play was already paused. Closing reads it to decide whether there is a pause to
        // give back.
        EXPECT_EQ(panel->timeWasFrozen, !c.pausedBefore);
        // Cleared before the click so that a true afterwards can only come from the no answer.
        menu->isMenuPanelActivated = false;
        if (c.yes) panel->YesClick();
        else panel->NoClick();
        EXPECT_EQ(menu->isMenuPanelActivated, !c.yes) << "no gives the menu back its panel";
        EXPECT_EQ(answers, std::vector<std::string>{c.yes ? "yes" : "no"});
        EXPECT_FALSE(body->ActiveSelf()) << "either answer closes the question";
        EXPECT_EQ(GameplayUtils::OnPause(), c.pausedBefore);
        EXPECT_FALSE(panel->timeWasFrozen);
        EXPECT_EQ(panel->currentYesAction, nullptr);
        // Drops the "PausePanel" pause of the last two cases, which the panel rightly left in
        // place, before the next case begins.
        GameplayUtils::ClearPauses();
    }
}

TEST_F(UniversalYesNoPanelTest, ASecondQuestionKeepsThePauseOfTheFirst) {
    panel->DisplayOffer("First", [this] { answers.push_back("first"); });
    // Play is already paused now, but by the panel's own first question. timeWasFrozen has to stay
    // true; if the second question took the pause for someone else's, closing would leave play
    // stopped.
    panel->DisplayOffer("Second", [this] { answers.push_back("second"); });
    EXPECT_TRUE(panel->timeWasFrozen);
    panel->HidePanel();
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_TRUE(answers.empty()) << "closed without an answer";
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(UniversalYesNoPanelTest, AnAnswerMayAskTheNextQuestionOrTakeThePanelAway) {
    // The yes action asks a new question while YesClick is still running. Closing the answered
    // question must therefore not hide the new one, drop its action or lift its pause; the second
    // YesClick shows that all three survived.
    panel->DisplayOffer("Race now?", [this] {
        panel->DisplayOffer("Sure?", [this] { answers.push_back("sure"); });
    });
    panel->YesClick();
    EXPECT_TRUE(body->ActiveSelf()) << "the next question stays up";
    EXPECT_EQ(panel->MessageText->GetText(), "Sure?");
    EXPECT_TRUE(GameplayUtils::OnPause());
    panel->YesClick();
    EXPECT_EQ(answers, std::vector<std::string>{"sure"});
    EXPECT_FALSE(GameplayUtils::OnPause());

    // Here the action destroys the panel's own object from inside NoClick. Nothing of the panel
    // may be touched once the action has returned, and the pause must still be given back.
    panel->DisplayOffer("", "Leave?", nullptr, [this] { world->DestroyImmediate(&panel->Owner()); }, false);
    panel->NoClick();
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(UniversalYesNoPanelTest, APanelThatGoesWithItsQuestionUpGivesBackItsPause) {
    panel->DisplayOffer("Leave?", nullptr);
    EXPECT_TRUE(GameplayUtils::OnPause());
    // With the panel gone no answer can ever come, so its destruction has to lift the pause or
    // play would stay stopped.
    world->DestroyImmediate(&panel->Owner());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

}  // namespace
