/*
 * Steps a dialog manager through frames of a small interface and checks how a line is typed, what
 * a tap does, how dialogs queue and how the pause is given back. The fixture builds three
 * switched-off panels, names the game panel as the first to open and hands the manager its texts
 * and panel. StartDialog shows a dialog or queues it, while typing and taps move on only when a
 * frame runs. The pause is kept per token in GameplayUtils rather than in the manager, so many
 * tests end by checking that it is released.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/missions/dialogs/DialogManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/MenuPanelManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// SaveDialog is left at its default, which the JSON test below expects to be false.
Dialog MakeDialog(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> lines) {
    Dialog d;
    d.DialogName = name;
    for (const auto& [actor, line] : lines) d.Replics.push_back({actor, line});
    return d;
}

// A dialog manager with its panel and texts under a panel manager whose game panel is shown.
class DialogManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& root = world->CreateObject("Interface");
        panels = root.AddComponent<MenuPanelManager>();
        gamePanel = Panel(root, "Game");
        dialogPanel = Panel(root, "Dialog");
        pausePanel = Panel(root, "Pause");
        panels->FirstOpen = gamePanel;
        manager = world->CreateObject("DialogManager").AddComponent<DialogManager>();
        manager->DialogText = world->CreateObject("Line").AddComponent<Text>();
        manager->ActorText = world->CreateObject("Actor").AddComponent<Text>();
        manager->DialogPanel = dialogPanel;
        manager->MenuManager = panels;
        // Gives the new components a first frame, so a dialog started by a test has a current
        // panel to come back to.
        Frame();
    }
    Animator* Panel(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        // Switched off from the start, so that showing a panel is left to the panel manager.
        o.SetActive(false);
        return o.AddComponent<Animator>();
    }
    // One character is typed per call, so tests count calls to know how much of a line is shown.
    void Frame() { world->Frame(1.f / 60.f); }
    std::string Line() const { return manager->DialogText->GetText(); }
    std::string Actor() const { return manager->ActorText->GetText(); }
    // A tap on the panel between two frames, then the frame that hears it.
    void Tap() {
        manager->Continue();
        Frame();
    }

    MenuPanelManager* panels = nullptr;
    Animator* gamePanel = nullptr;
    Animator* dialogPanel = nullptr;
    Animator* pausePanel = nullptr;
    DialogManager* manager = nullptr;
};

TEST_F(DialogManagerTest, ALineOfNCharactersTakesNFramesWithPlayPaused) {
    manager->StartDialog(MakeDialog("Intro", {{"Chief", "Hello"}}));
    EXPECT_EQ(panels->GetCurrentPanel(), dialogPanel);
    EXPECT_TRUE(GameplayUtils::IsPausedBy(DialogManager::PauseToken));
    EXPECT_EQ(Actor(), "Chief");
    // Starting sets the actor at once, but the first character comes only with the next frame.
    EXPECT_EQ(Line(), "");
    // The sixth frame adds nothing: "Hello" has five characters, and the finished line stays as it
    // is.
    const char* typed[] = {"H", "He", "Hel", "Hell", "Hello", "Hello"};
    for (const char* expected : typed) {
        Frame();
        EXPECT_EQ(Line(), expected);
    }
}

TEST_F(DialogManagerTest, TypingGoesByCharacterNotByByte) {
    // The é takes two bytes, C3 A9, so the line has five characters in six bytes. Four frames must
    // give both bytes of it; typing by byte would show half a character there.
    manager->StartDialog(MakeDialog("Café", {{"Chef", "Caf\xC3\xA9!"}}));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Line(), "Caf\xC3\xA9");
    Frame();
    EXPECT_EQ(Line(), "Caf\xC3\xA9!");
}

TEST_F(DialogManagerTest, ATapCompletesTheLineTheNextStartsTheNextAndTheLastClosesTheDialog) {
    manager->StartDialog(MakeDialog("Intro", {{"Chief", "Welcome to the city."}, {"Hero", "Thanks."}}));
    Frame();
    EXPECT_EQ(Line(), "W");
    // The line is still being typed, so this tap fills it in instead of moving on.
    Tap();
    EXPECT_EQ(Line(), "Welcome to the city.");
    Frame();
    EXPECT_EQ(Line(), "Welcome to the city.") << "a finished line waits for the next tap";
    // Now the line is complete, so the tap goes on to Hero. The frame that hears it types nothing
    // of the new line: the "T" comes one frame later.
    Tap();
    EXPECT_EQ(Actor(), "Hero");
    Frame();
    EXPECT_EQ(Line(), "T");
    Tap();
    EXPECT_EQ(Line(), "Thanks.");
    Tap();
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(DialogManagerTest, DialogsAskedForMeanwhileFollowOncePerName) {
    manager->StartDialog(MakeDialog("A", {{"Chief", "a"}}));
    manager->StartDialog(MakeDialog("A", {{"Chief", "again"}}));
    manager->StartDialog(MakeDialog("B", {{"Hero", "b"}}));
    // The queue counts the dialog on show, so it holds A and B. The second A is dropped by its
    // name alone, although its text differs.
    ASSERT_EQ(manager->Queue().size(), 2u);
    // Types the whole of "a"; without this frame the tap would only complete the line and A would
    // stay on show.
    Frame();
    Tap();  // the one-character line of A is done: on to B
    EXPECT_EQ(Actor(), "Hero");
    EXPECT_EQ(manager->Queue().size(), 1u);
    Frame();
    Tap();
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(DialogManagerTest, ADialogWithNoLinesOrAnUnreadableTextIsSkippedWithALogLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The third text is readable JSON without any Replics, so it is reported as having no lines,
    // while the cut-off and the empty text are reported as unreadable.
    const Case cases[] = {
        {R"({"DialogName":"Empty","SaveDialog":false,"Replics":[],"$type":"Dialog"})", "Dialog \"Empty\" has no lines and is skipped"},
        {R"({"DialogName":"Broken",)", "Dialog text can't be read"},
        {R"({"DialogName":"Other","$type":"Loadout"})", "has no lines"},
        {"", "Dialog text can't be read"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one can't satisfy a later
        // check.
        LogCapture log;
        manager->StartDialog(std::string_view(c.text));
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        EXPECT_FALSE(manager->IsShowing()) << c.text;
        EXPECT_FALSE(GameplayUtils::OnPause()) << c.text;
    }
    LogCapture log;
    // The integer overload looks a dialog up by number; the fixture adds none to the list, so 3
    // finds nothing.
    manager->StartDialog(int32_t(3));
    EXPECT_TRUE(log.Contains("no dialog 3"));
}

TEST_F(DialogManagerTest, TheSaveFormsTextIsADialog) {
    const Dialog d = MakeDialog("Intro", {{"Chief", "Hi"}, {"Hero", "Yo"}});
    const std::string text = d.ToJson();
    // Compared as one whole string, so the order of the keys and the absence of spaces count too.
    EXPECT_EQ(text, R"({"DialogName":"Intro","SaveDialog":false,"Replics":[{"Actor":"Chief","Replica":"Hi"},)"
                    R"({"Actor":"Hero","Replica":"Yo"}],"$type":"Dialog"})");
    manager->StartDialog(std::string_view(text));
    EXPECT_EQ(Actor(), "Chief");
    EXPECT_EQ(manager->Queue().front().Replics.size(), 2u);
}

TEST_F(DialogManagerTest, ADialogOpenedAndClosedWhileThePausePanelIsOpenLeavesPlayPaused) {
    GameplayUtils::PauseGame("PausePanel");
    // Opened before the dialog starts, which makes it the panel to return to instead of the game
    // panel.
    panels->OpenPanel(pausePanel);
    manager->StartDialog(MakeDialog("Intro", {{"Chief", "Hi"}}));
    // No frame has run since the start, so the first tap completes "Hi" and the second closes the
    // dialog.
    Tap();
    Tap();
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_EQ(panels->GetCurrentPanel(), pausePanel) << "the panel before the dialog comes back";
    EXPECT_TRUE(GameplayUtils::OnPause());
    GameplayUtils::ResumeGame("PausePanel");
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(DialogManagerTest, TheManagerGoingOffEndsTheDialogAndItsPause) {
    manager->StartDialog(MakeDialog("Intro", {{"Chief", "Hi"}}));
    manager->StartDialog(MakeDialog("Next", {{"Chief", "Later"}}));
    // Switching the object off ends the dialog on show and also drops the waiting "Next": after
    // switching on again, "Again" stands at the front of the queue.
    manager->Owner().SetActive(false);
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(manager->IsShowing());
    manager->Owner().SetActive(true);
    manager->StartDialog(MakeDialog("Again", {{"Chief", "Hi"}}));
    EXPECT_TRUE(manager->IsShowing());
    EXPECT_EQ(manager->Queue().front().DialogName, "Again");
}

TEST_F(DialogManagerTest, TheInstanceIsTheLiveManager) {
    EXPECT_EQ(&DialogManager::Instance(), manager);
    world->DestroyImmediate(&manager->Owner());
    try {
        DialogManager::Instance();
        FAIL() << "no manager, no instance";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "DialogController is not initialized");
    }
}

TEST_F(DialogManagerTest, TheEditorsExportAddsANewDialogOnceAndTheSaveTakesMarkedOnesOff) {
    manager->ExportedDialog = MakeDialog("Intro", {{"Chief", "Hi"}}).ToJson();
    LogCapture log;
    manager->ExportDialog();
    EXPECT_TRUE(log.Contains("Intro added in list."));
    EXPECT_TRUE(manager->ExportedDialog.empty());
    // Same name with another line: the name decides, so the list keeps its single entry.
    manager->ExportedDialog = MakeDialog("Intro", {{"Chief", "Other"}}).ToJson();
    manager->ExportDialog();
    EXPECT_TRUE(log.Contains("Dialog Intro already exists in list."));
    ASSERT_EQ(manager->Dialogs.size(), 1u);
    manager->Dialogs.push_back(MakeDialog("Marked", {{"Chief", "x"}}));
    manager->Dialogs.back().SaveDialog = true;
    // Takes out the entries with SaveDialog set and leaves the others, so only "Intro" remains.
    manager->SaveCheckedDialogsAsJson();
    ASSERT_EQ(manager->Dialogs.size(), 1u);
    EXPECT_EQ(manager->Dialogs[0].DialogName, "Intro");
}

}  // namespace
