// The game interface's level result, its timed ways out of the scene, its read-outs and the
// pause panel's key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/ProgressTest.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/UIGame.h"
#include "game/shell/levels/LevelsProfile.h"
#include "game/shell/levels/MApplication.h"

using namespace engine;
using namespace game;

namespace {

// The interface with its panel manager, the game, pause, win and lose panels, and the loading
// screen with its bar and percentage.
class UIGameOutcomesTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Empty scenes under the two names the interface loads, so that its ways out have
        // something to arrive at.
        for (const char* name : {"Game", "Menu"})
            testing_support::WriteFile(contentDir, std::string("Scenes/") + name + ".json", R"({"objects":[]})");
        MApplication::SetCurrentLevel(1);
        SceneObject& root = world->CreateObject("Interface");
        // The root stays off while its components and panels are wired, and is turned on at the
        // end, so the interface comes up with its fields already filled.
        root.SetActive(false);
        ui = root.AddComponent<UIGame>();
        ui->PanelManager = root.AddComponent<MenuPanelManager>();
        game = Panel(root, "Game");
        ui->PanelManager->FirstOpen = game;
        ui->PausePanel = Panel(root, "Pause");
        ui->WinPanel = Panel(root, "Win");
        ui->LoosePanel = Panel(root, "Lose");
        SceneObject& loading = world->CreateObject("Loading");
        loading.GetTransform().SetParent(&root.GetTransform(), false);
        loading.SetActive(false);
        ui->loadingScreen = &loading;
        ui->loadingText = world->CreateObject("Percent").AddComponent<Text>();
        ui->loadingSlider = world->CreateObject("Bar").AddComponent<Slider>();
        // The bar reports to the interface by object, class and method name. This link is what
        // turns a change of the slider's value into the percentage text.
        ui->loadingSlider->OnValueChanged().AddCall(&root, "UIGame", "UpdateSlider");
        root.SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // HandleMap is static and may hold a lambda that refers to a test's local vector, which is
        // gone by now. It is cleared before the world goes down so that nothing can call it.
        GamePrefs::HandleMap = nullptr;
        MApplication::SetCurrentLevel(1);
        ProgressTest::TearDown();
    }
    Animator* Panel(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        o.SetActive(false);
        return o.AddComponent<Animator>();
    }
    std::string Loaded() { return world->ActiveScene().Name(); }
    // Frames of real time at a time scale of 0, until `seconds` of it have passed.
    void RealSeconds(double seconds) {
        // Time moves in steps of 0.05 s, so 0.15 s takes three frames. The margin of 1e-6 keeps a
        // rounding error in the summed steps from adding a fourth, which would blur the narrow
        // time windows the tests check.
        const double until = Time::RealtimeSinceStartup() + seconds - 1e-6;
        while (Time::RealtimeSinceStartup() < until) world->Frame(0.05f);
    }
    static LevelInfo Record(int32_t stars, bool open) {
        LevelInfo info;
        info.starsCount = stars;
        info.isAvailable = open;
        return info;
    }

    UIGame* ui = nullptr;
    Animator* game = nullptr;
};

TEST_F(UIGameOutcomesTest, AWinStoresTwoStarsAndOpensTheNextLevelOnce) {
    // Win stores its result for the current level, so the level is chosen first: 2 gets the stars
    // and 3 is opened.
    MApplication::SetCurrentLevel(2);
    ui->Win();
    EXPECT_TRUE(UIGame::IsCompleted());
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), ui->WinPanel.Get());
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).starsCount, 2);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(3).isAvailable);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(3).starsCount, 0);

    // The stars are put back to 0 so that a second Win that still stored anything would be seen as
    // a 2.
    LevelsProfile::SetLevelInfo(2, Record(0, true));
    ui->Win();
    ui->Loose();
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), ui->WinPanel.Get()) << "a second result changes nothing";
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).starsCount, 0);
}

TEST_F(UIGameOutcomesTest, AWinKeepsBetterStarsAndTheNextLevelsOwn) {
    // SetUp chose level 1, so this is the level being won. Its 3 stars beat the 2 a win gives and
    // stay, and level 2, already open with 1 star, is not reset to 0 by being opened again.
    LevelsProfile::SetLevelInfo(1, Record(3, true));
    LevelsProfile::SetLevelInfo(2, Record(1, true));
    ui->Win();
    EXPECT_EQ(LevelsProfile::GetLevelInfo(1).starsCount, 3);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).starsCount, 1);
}

TEST_F(UIGameOutcomesTest, ALossShowsTheLosePanelAndStoresNothing) {
    ui->Loose();
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), ui->LoosePanel.Get());
    EXPECT_TRUE(GameplayUtils::OnPause());
    // The first result stands, whichever it is: a win after the loss neither changes the panel nor
    // opens level 2.
    ui->Win();
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), ui->LoosePanel.Get());
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(2).isAvailable);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(1).starsCount, 0);
}

TEST_F(UIGameOutcomesTest, HomeLoadsTheMenuAfterFiveSecondsOfRealTimeWhilePaused) {
    // The pause panel sets the time scale to 0, so a wait counted in game time would never end.
    // The way home has to count real time.
    ui->OpenPausePanel();
    int exitHeard = 0;
    ui->OnExitInMenu.Add([&] { ++exitHeard; });
    LogCapture log;
    ui->ExitInMenu();
    // The second tap must not start a second wait; otherwise the exit event would be heard twice.
    ui->ExitInMenu();  // a second tap on home
    EXPECT_TRUE(log.Contains("Events: Pause_home"));
    EXPECT_TRUE(ui->loadingScreen->ActiveSelf());
    // At 4.9 of 5 seconds the bar stands at 4.9 / 5 = 0.98, hence "98%". The next 0.15 s brings
    // the total to 5.05, past the limit, and the listeners are told then and not at the tap.
    RealSeconds(4.9);
    EXPECT_NE(Loaded(), "Menu");
    EXPECT_EQ(exitHeard, 0);
    EXPECT_EQ(ui->loadingText->GetText(), "98%") << "the bar fills over the wait";
    RealSeconds(0.15);
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_EQ(exitHeard, 1);
}

TEST_F(UIGameOutcomesTest, TheFuelRestartStopsPlayAndLoadsTheGameAfterFiveAndATenthSeconds) {
    std::vector<bool> map;
    // Records each call, so the comparison below proves the map was hidden exactly once and not
    // shown again.
    GamePrefs::HandleMap = [&](bool shown) { map.push_back(shown); };
    int gameLoads = 0;
    world->sceneLoaded.Add([&](Scene& scene) { gameLoads += scene.Name() == "Game"; });
    ui->FuelRestart();
    EXPECT_TRUE(ui->loadingScreen->ActiveSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    // Play goes on for the first tenth of a second, so the pause is absent right after the call
    // and present at 0.15 s. The load follows 5 s after that tenth, at 5.1 s: the checks fall at
    // 0.15 + 4.9 = 5.05 s, with no load yet, and at 5.15 s, with one.
    RealSeconds(0.15);
    EXPECT_TRUE(GameplayUtils::IsPausedBy(UIGame::FuelRestartToken));
    EXPECT_EQ(map, std::vector<bool>{false});
    RealSeconds(4.9);
    EXPECT_EQ(gameLoads, 0);
    RealSeconds(0.1);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(UIGameOutcomesTest, TheInterfaceGoingOffMidRestartGivesBackOnlyItsOwnPause) {
    int gameLoads = 0;
    world->sceneLoaded.Add([&](Scene& scene) { gameLoads += scene.Name() == "Game"; });
    // Pauses are held by name, and play runs only when none is left. This second holder shows that
    // the interface gives back its own name and does not clear them all.
    GameplayUtils::PauseGame("Dialog");
    ui->FuelRestart();
    RealSeconds(0.15);
    ASSERT_TRUE(GameplayUtils::IsPausedBy(UIGame::FuelRestartToken));
    SceneObject& root = ui->Owner();
    // Turning the interface off ends the wait for good: it must drop its pause and hide the
    // loading screen itself, as nothing else would. The 5.2 s below exceed the full 5.1 s, so a
    // wait that had survived would have loaded the scene.
    root.SetActive(false);
    EXPECT_FALSE(GameplayUtils::IsPausedBy(UIGame::FuelRestartToken));
    EXPECT_TRUE(GameplayUtils::IsPausedBy("Dialog")) << "another owner's pause stays";
    EXPECT_FALSE(ui->loadingScreen->ActiveSelf());
    RealSeconds(5.2);
    EXPECT_EQ(gameLoads, 0);
    root.SetActive(true);
    GameplayUtils::ResumeGame("Dialog");
    EXPECT_FALSE(GameplayUtils::OnPause());
    ui->FuelRestart();
    EXPECT_TRUE(ui->loadingScreen->ActiveSelf()) << "the abandoned way out no longer blocks a new one";
    RealSeconds(5.2);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(UIGameOutcomesTest, EscapeOpensThePausePanelAndBringsPlayBack) {
    InputSystem& input = InputSystem::Of(*world);
    int told = 0;
    ui->OnPausePanelOpen.Add([&] { ++told; });
    input.PressKey(KeyCode::Escape);
    Frames(1);
    input.ReleaseKey(KeyCode::Escape);
    EXPECT_TRUE(ui->IsPausePanelOpen());
    EXPECT_TRUE(GameplayUtils::IsPausedBy(UIGame::PausePanelToken));
    EXPECT_EQ(told, 1);
    ui->OpenPausePanel();
    EXPECT_EQ(told, 1) << "an open pause panel opens no second time";
    // A frame passes with the key up, so the next press counts as a new one.
    Frames(1);
    input.PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), game);
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(UIGameOutcomesTest, ResumingFromThePausePanelLeavesOtherPausesInPlace) {
    ui->OpenPausePanel();
    // A popup pauses on top of the panel. Leaving the panel brings back the game panel at once,
    // but play stays stopped until the popup lets go too.
    GameplayUtils::PauseGame("UniversalPopup");
    ui->ResumeFromPausePanel();
    EXPECT_EQ(ui->PanelManager->GetCurrentPanel(), game);
    EXPECT_TRUE(GameplayUtils::OnPause());
    ui->Resume("Hub");  // never paused: ignored
    GameplayUtils::ResumeGame("UniversalPopup");
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(UIGameOutcomesTest, ReadOutsShowTheirFormatsAndUnsetOnesAreLeftAlone) {
    struct TimeCase {
        double seconds;
        const char* text;
    };
    // Tenths are cut, not rounded: 65.29 shows .2, and 599.99 stays at 09:59.9 instead of turning
    // into ten minutes. 65.3 has no exact binary form and must still show .3. Times below zero
    // read as zero. Minutes wrap at the hour: 3725.5 s is 62 minutes and 5.5 s, shown as 02:05.5.
    for (TimeCase c : {TimeCase{65.29, "01:05.2"}, TimeCase{65.3, "01:05.3"}, TimeCase{0, "00:00.0"}, TimeCase{-3, "00:00.0"},
                       TimeCase{599.99, "09:59.9"}, TimeCase{3725.5, "02:05.5"}})
        EXPECT_EQ(UIGame::TimeText(c.seconds), c.text) << c.seconds;
    struct PercentCase {
        float value;
        const char* text;
    };
    // Percentages are rounded to the nearest whole number, unlike the tenths above: 45.6 becomes
    // 46, and 0.4 becomes 0.
    for (PercentCase c : {PercentCase{0.456f, "46%"}, PercentCase{0.f, "0%"}, PercentCase{1.f, "100%"}, PercentCase{0.004f, "0%"}})
        EXPECT_EQ(UIGame::PercentText(c.value), c.text) << c.value;

    // The timer, score and health fields are still unset at this point, so these calls must pass
    // without touching a missing read-out.
    ui->SetTime(65.29);
    ui->SetScore(12);
    ui->SetProgress(0.5f);
    ui->SetHP(0.5f);  // nothing set: nothing happens
    ui->Timer = world->CreateObject("Timer").AddComponent<Text>();
    ui->Score = world->CreateObject("Score").AddComponent<Text>();
    ui->HpBar = world->CreateObject("Hp").AddComponent<Slider>();
    ui->SetTime(65.29);
    ui->SetScore(-7);
    ui->SetHP(0.25f);
    EXPECT_EQ(ui->Timer->GetText(), "01:05.2");
    EXPECT_EQ(ui->Score->GetText(), "-7");
    EXPECT_FLOAT_EQ(ui->HpBar->Value(), 0.25f);
    // Goes through the slider's listener wired in SetUp, not through a direct call to the
    // interface.
    ui->loadingSlider->SetValue(0.456f);
    EXPECT_EQ(ui->loadingText->GetText(), "46%");
}

}  // namespace
