#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/ProgressTest.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/GameManager.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/levels/LevelButtonController.h"
#include "game/shell/levels/LevelSelectManager.h"
#include "game/shell/levels/LevelsProfile.h"
#include "game/shell/levels/MApplication.h"
#include "game/shell/loading/LoadSceneController.h"
#include "game/shell/loading/LoadSceneManager.h"
#include "game/shell/loading/MenuPreSetter.h"

using namespace engine;
using namespace game;

namespace {

// Scenes that only say which one they are.
class LevelsTest : public progress_test::ProgressTest {
protected:
    // Each scene holds one object named after the scene plus "Marker", so finding "GameMarker"
    // proves that the content was loaded and not just the name changed. The level and menu state
    // are static and outlive the world, so they get known values before each test.
    void SetUp() override {
        ProgressTest::SetUp();
        for (const char* name : {"Game", "Menu"})
            testing_support::WriteFile(contentDir, std::string("Scenes/") + name + ".json",
                                       std::string(R"({"objects":[{"name":")") + name + R"(Marker"}]})");
        MApplication::SetCurrentLevel(1);
        MApplication::SetMenuState(Constants::MenuState::None);
    }
    // Puts the static values back as well, so that a level or menu state chosen here does not leak
    // into tests of other fixtures in the same process.
    void TearDown() override {
        MApplication::SetCurrentLevel(1);
        MApplication::SetMenuState(Constants::MenuState::None);
        ProgressTest::TearDown();
    }
    std::string Loaded() { return world->ActiveScene().Name(); }

    // The level list under a panel manager, with a loading panel and a three-star button
    // template, built switched off so that its fields are set before its creation.
    LevelSelectManager& MakeList(int32_t levels) {
        SceneObject& root = world->CreateObject("Menu");
        panels = root.AddComponent<MenuPanelManager>();
        SceneObject& loadingObject = world->CreateObject("Loading");
        loadingObject.GetTransform().SetParent(&root.GetTransform(), false);
        loading = loadingObject.AddComponent<Animator>();
        loadingObject.SetActive(false);

        SceneObject& prefab = world->CreateObject("LevelButton");
        prefab.SetActive(false);
        auto* button = prefab.AddComponent<LevelButtonController>();
        button->Button = prefab.AddComponent<Button>();
        SceneObject& text = world->CreateObject("Text");
        text.GetTransform().SetParent(&prefab.GetTransform(), false);
        button->LevelText = text.AddComponent<Text>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = world->CreateObject("Star");
            star.GetTransform().SetParent(&prefab.GetTransform(), false);
            star.SetActive(false);
            button->Stars.emplace_back(&star);
        }
        // The listener is given by component and method name. Tests expect a click on button i to
        // choose level i + 1, so the call has to reach the clicked button's own controller and its
        // level, not the template's.
        button->Button->OnClick().AddCall(&prefab, "LevelButtonController", "SelectLevel");

        SceneObject& listObject = world->CreateObject("List");
        listObject.SetActive(false);
        auto* list = listObject.AddComponent<LevelSelectManager>();
        list->MenuPanelManager = panels;
        list->LoadingPanel = loading;
        list->LevelButtonPrefab = button;
        list->LevelsCount = levels;
        listObject.SetActive(true);
        return *list;
    }
    // Follows child order, so index i stands for level i + 1. The list object must have no
    // children besides its buttons.
    std::vector<LevelButtonController*> Buttons(LevelSelectManager& list) {
        std::vector<LevelButtonController*> out;
        for (int i = 0; i < list.GetTransform().ChildCount(); ++i)
            out.push_back(list.GetTransform().Child(i)->Owner().GetComponent<LevelButtonController>());
        return out;
    }
    static int StarsShown(const LevelButtonController& b) {
        int shown = 0;
        // ActiveSelf adds 0 or 1 per star. The template's stars start switched off, so any star
        // counted here was switched on by the list.
        for (const auto& star : b.Stars) shown += star->ActiveSelf();
        return shown;
    }

    MenuPanelManager* panels = nullptr;
    Animator* loading = nullptr;
};

TEST_F(LevelsTest, AFreshStoreOpensLevelOneAndNoOther) {
    LevelSelectManager& list = MakeList(3);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());
    // Compares the stored key and JSON text character for character, so the spelling of the key is
    // part of the save format.
    EXPECT_EQ(Preferences().GetString("LevelInfo_1_LevelInfo.isAvaiable"), R"({"$content":true,"$type":"System.Boolean"})");
    const auto buttons = Buttons(list);
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(buttons[i]->Owner().ActiveSelf());
        // Closed levels still get a visible, numbered button; only level 1, at index 0, can be
        // pressed.
        EXPECT_EQ(buttons[i]->Button->Interactable, i == 0) << "level " << i + 1;
        EXPECT_EQ(buttons[i]->LevelText->GetText(), std::to_string(i + 1));
        EXPECT_EQ(StarsShown(*buttons[i]), 0);
    }
}

TEST_F(LevelsTest, AnOpenLevelShowsItsStarsUpToTheButtonsStars) {
    // Pairs of stored stars and stars shown, where level n uses entry n - 1. The button has three
    // stars, so 5 stored shows 3, and -2 shows none.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 3}, {-2, 0}};
    for (int32_t level = 1; level <= 5; ++level) {
        LevelInfo info;
        info.isAvailable = true;
        info.starsCount = cases[level - 1].first;
        LevelsProfile::SetLevelInfo(level, info);
    }
    // Built after the levels are stored, and no frame runs before the stars are counted, so the
    // list has to fill its buttons while it is being switched on.
    LevelSelectManager& list = MakeList(5);
    const auto buttons = Buttons(list);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StarsShown(*buttons[i]), cases[i].second) << cases[i].first << " stars stored";
}

TEST_F(LevelsTest, ChoosingALevelShowsTheLoadingPanelAndLoadsTheGameHalfASecondLater) {
    LevelInfo open;
    open.isAvailable = true;
    LevelsProfile::SetLevelInfo(2, open);
    LevelSelectManager& list = MakeList(3);
    // Level 3 was never stored as open, so its click must leave the current level at 1.
    Buttons(list)[2]->Button->Click();
    EXPECT_EQ(MApplication::CurrentLevel(), 1) << "a closed level cannot be chosen";
    Frames(1);
    GameManager::ShowDebugs = true;
    int gameLoads = 0;
    // Counts loads of the Game scene, since the active scene's name alone could not tell one load
    // from two.
    world->sceneLoaded.Add([&](Scene& scene) { gameLoads += scene.Name() == "Game"; });
    LogCapture log;
    Buttons(list)[1]->Button->Click();
    EXPECT_EQ(MApplication::CurrentLevel(), 2);
    EXPECT_TRUE(log.Contains("Selected level = 2"));
    EXPECT_EQ(panels->GetCurrentPanel(), loading);
    // The second choice still changes the current level from 2 to 1, but must not start a second
    // load.
    Buttons(list)[0]->Button->Click();  // a second choice while the load waits
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    // 24 frames of 0.02 s make 0.48 s, just under the half second. The three frames that follow
    // bring it to 0.54 s.
    Frames(24, 0.02f);
    EXPECT_NE(Loaded(), "Game");
    Frames(3, 0.02f);
    EXPECT_EQ(Loaded(), "Game");
    EXPECT_NE(world->Find("GameMarker"), nullptr);
    // Another 0.6 s is longer than the whole delay, so a load queued by the second click would
    // have shown up in the count by now.
    Frames(30, 0.02f);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(LevelsTest, ALoaderWaitsOnRealTimeAndTellsTheMenuWhichPanelToOpen) {
    SceneObject& o = world->CreateObject("Loader");
    auto* loader = o.AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::Menu;
    loader->MenuState = Constants::MenuState::Levels;
    loader->Delay = 1.f;
    // Paused before loading, so a wait that stood still during a pause would never reach the Menu
    // scene.
    GameplayUtils::PauseGame("PausePanel");
    LogCapture log;
    loader->Load();
    // 45 frames give 0.9 s of the 1 s delay, and the next ten take it to 1.1 s.
    Frames(45, 0.02f);
    EXPECT_NE(Loaded(), "Menu");
    Frames(10, 0.02f);
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_TRUE(log.Contains("loadingNormal_Menu"));
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
}

TEST_F(LevelsTest, ALoaderWithABackgroundLoaderHandsTheSceneOver) {
    SceneObject& o = world->CreateObject("Loader");
    auto* loader = o.AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::Game;
    loader->MenuState = Constants::MenuState::Levels;
    // Setting Loader is what selects the background path: the log then reads "loadingAsync_" where
    // the direct load writes "loadingNormal_". MenuState is set to Levels above only to show that
    // this path ignores it.
    loader->Loader = o.AddComponent<AsyncSceneLoader>();
    LogCapture log;
    loader->Load();
    Frames(60, 0.02f);
    EXPECT_EQ(Loaded(), "Game");
    EXPECT_TRUE(log.Contains("loadingAsync_Game"));
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None) << "only a direct load sets the menu state";
}

TEST_F(LevelsTest, TheMenuOpensTheLevelListFirstOnceWhenAskedAndRunsPlay) {
    // Builds a menu, runs one frame and tells whether the level list is the current panel. The
    // root stays off until both components have their fields, so they start fully wired.
    auto build = [&] {
        SceneObject& root = world->CreateObject("Menu");
        root.SetActive(false);
        auto* manager = root.AddComponent<MenuPanelManager>();
        Animator* made[2] = {};
        // A reference to the pointer, so that the loop fills the array itself: entry 0 becomes the
        // usual first panel and entry 1 the level list.
        for (Animator*& a : made) {
            SceneObject& panel = world->CreateObject("Panel");
            panel.GetTransform().SetParent(&root.GetTransform(), false);
            a = panel.AddComponent<Animator>();
        }
        manager->FirstOpen = made[0];
        auto* presetter = root.AddComponent<MenuPreSetter>();
        presetter->MenuPanelManager = manager;
        presetter->LevelsPanel = made[1];
        root.SetActive(true);
        Frames(1);
        const bool levelsFirst = manager->GetCurrentPanel() == made[1];
        // The panel is compared before this line because the panels go with the root. Removing the
        // menu at once keeps the second build apart from the first.
        world->DestroyImmediate(&root);
        return levelsFirst;
    };
    GameplayUtils::PauseGame("PausePanel");
    MApplication::SetMenuState(Constants::MenuState::Levels);
    // The first build uses up the request: it ends the pause and sets the menu state back to None.
    // The second build finds None and so does not open the level list.
    EXPECT_TRUE(build());
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    EXPECT_FALSE(build()) << "once";
}

TEST_F(LevelsTest, TheSplashLoadsTheMenuByItsOldNameAfterThreeSeconds) {
    // The old name "MainMenu" is mapped to the scene "Menu", while "Game" passes through
    // unchanged.
    EXPECT_EQ(LoadSceneManager::SceneFor("MainMenu"), "Menu");
    EXPECT_EQ(LoadSceneManager::SceneFor("Game"), "Game");
    auto* splash = world->CreateObject("Splash").AddComponent<LoadSceneManager>();
    EXPECT_EQ(splash->sceneName, "MainMenu");
    // Nothing calls a load here; the component starts its own countdown. 148 frames make 2.96 s,
    // and four more make 3.04 s.
    Frames(148, 0.02f);
    EXPECT_NE(Loaded(), "Menu");
    Frames(4, 0.02f);
    EXPECT_EQ(Loaded(), "Menu");
}

}  // namespace
