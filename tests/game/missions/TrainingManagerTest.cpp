// Tutorial hints: queued by their controls, shown one at a time, spaced in real time, paused
// through their own token, stored once and never shown again after a restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/input/panels/PanelButtons.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/training/TrainingBase.h"
#include "game/missions/training/TrainingInput.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

const char* const kKey = "CompletedTrainingsArray";

class TrainingManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Log::SetQuiet(true);
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        GameplayUtils::ClearPauses();
        TrainingManager::ClearLocalCompletedTrainingsInfo();
    }
    void TearDown() override {
        GameplayUtils::ClearPauses();
        WorldTest::TearDown();
        engine::Preferences().Close();
    }

    // The scene: a control per hint, the hints (off until shown) and the dimmed panel.
    void Build(const std::vector<std::string>& names, float between = 1.f) {
        engine::SceneObject& managerObject = world->CreateObject("Trainings");
        managerObject.SetActive(false);
        manager = managerObject.AddComponent<TrainingManager>();
        manager->TimeBetweenTrainings = between;
        panel = &world->CreateObject("TrainingPanel");
        panel->SetActive(false);
        manager->TrainingPanel.Reset(panel);
        manager->MessageText.Reset(world->CreateObject("Message").AddComponent<engine::Text>());
        manager->ToContinueMessageText.Reset(world->CreateObject("Continue").AddComponent<engine::Text>());
        hints.clear();
        for (const std::string& name : names) {
            engine::SceneObject& hintObject = world->CreateObject(name + "Hint");
            hintObject.SetActive(false);
            TrainingBase* hint = hintObject.AddComponent<TrainingBase>();
            hint->TrainingName = name;
            hint->ObjectDescription = "About " + name;
            hint->ObjectForActive.Reset(&world->CreateObject(name + "Button"));
            manager->StartTrainings.emplace_back(hint);
            hints.push_back(hint);
        }
        managerObject.SetActive(true);
    }
    // A new run of the game: a new scene over the same store, read again from its file.
    void Restart(const std::vector<std::string>& names) {
        world.reset();
        engine::Preferences().Close();
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        TrainingManager::ClearLocalCompletedTrainingsInfo();
        world = std::make_unique<engine::World>();
        GameplayUtils::ClearPauses();
        Build(names);
    }
    std::string Showing() const {
        TrainingBase* current = manager->currentTraining.Live();
        return current ? current->TrainingName : "";
    }
    static std::vector<std::string> Stored() {
        return BaseProfile::ResolveArray<std::string>(kKey).value_or(std::vector<std::string>{});
    }

    std::string storePath;
    TrainingManager* manager = nullptr;
    engine::SceneObject* panel = nullptr;
    std::vector<TrainingBase*> hints;
};

TEST_F(TrainingManagerTest, HintsShowOnceInOrderSpacedByRealTimeAndNotAgainAfterARestart) {
    Build({"Jump", "Fire"});
    Frames(30, 0.02f);  // 0.6 s: still inside the spacing after the controls came on
    EXPECT_EQ(Showing(), "");
    Frames(30, 0.02f);
    ASSERT_EQ(Showing(), "Jump");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(hints[0]->Owner().ActiveSelf());
    EXPECT_EQ(manager->MessageText->GetText(), "About Jump");
    EXPECT_EQ(manager->ToContinueMessageText->GetText(), "Tap anywhere to continue.");
    EXPECT_TRUE(GameplayUtils::IsPausedBy(TrainingBase::PauseOwner));
    EXPECT_FALSE(BackButton::BackButtonsActive);

    // Paused play still counts down the spacing: it is real time, not game time.
    manager->ClickOnBlockerPanel();
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(GameplayUtils::AnyPause());
    EXPECT_TRUE(BackButton::BackButtonsActive);
    Frames(45, 0.02f);
    EXPECT_EQ(Showing(), "");
    Frames(10, 0.02f);
    ASSERT_EQ(Showing(), "Fire");
    manager->CompleteThisTraining();
    manager->CompleteThisTraining();  // a second end of nothing stores nothing
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Jump", "Fire"}));
    EXPECT_EQ(TrainingManager::CompleteTrainingsCount(), 2);

    Restart({"Jump", "Fire"});
    Frames(200, 0.02f);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(manager->trainingsQueue.empty());
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Jump", "Fire"}));

    // A new game clears the record, and the hints show again in the same run of the program.
    TrainingManager::ClearCompletedTrainingsInfo();
    Restart({"Jump", "Fire"});
    Frames(60, 0.02f);
    EXPECT_EQ(Showing(), "Jump");
}

TEST_F(TrainingManagerTest, AHintThatFindsPlayPausedLeavesThatPauseAlone) {
    Build({"Jump"}, 0.f);
    GameplayUtils::PauseGame("Menu");
    Frames(1);
    ASSERT_EQ(Showing(), "Jump");
    EXPECT_FALSE(hints[0]->timeWasFreezed);
    manager->ClickOnBlockerPanel();
    EXPECT_TRUE(GameplayUtils::IsPausedBy("Menu"));
    EXPECT_TRUE(GameplayUtils::OnPause());

    // And a hint that paused play gives back its own token only.
    GameplayUtils::ResumeGame("Menu");
    Restart({"Other"});
    manager->TimeBetweenTrainings = 0.f;
    Frames(1);
    ASSERT_EQ(Showing(), "Other");
    GameplayUtils::PauseGame("Menu");
    manager->ClickOnBlockerPanel();
    EXPECT_FALSE(GameplayUtils::IsPausedBy(TrainingBase::PauseOwner));
    EXPECT_TRUE(GameplayUtils::OnPause());
    GameplayUtils::ResumeGame("Menu");
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(TrainingManagerTest, AHintIsDroppedWhenFinishedOrItsControlIsOffOrGone) {
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), kKey);
    Build({"Jump", "Fire", "Fly"}, 0.f);
    hints[1]->ObjectForActive->SetActive(false);
    world->Destroy(hints[2]->ObjectForActive.Live());
    Frames(5);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(manager->trainingsQueue.empty());
    EXPECT_EQ(Stored(), std::vector<std::string>{"Jump"});

    // A hint destroyed while it shows gives back its pause and frees the panel.
    Restart({"Swing"});
    manager->TimeBetweenTrainings = 0.f;
    Frames(1);
    ASSERT_EQ(Showing(), "Swing");
    world->Destroy(&hints[0]->Owner());
    Frames(2);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(GameplayUtils::AnyPause());
}

TEST_F(TrainingManagerTest, AnInputHintEndsOnlyOnceEachInputWasHeldForItsTime) {
    Build({}, 0.f);
    engine::SceneObject& hintObject = world->CreateObject("MoveHint");
    hintObject.SetActive(false);
    TrainingInput* hint = hintObject.AddComponent<TrainingInput>();
    hint->TrainingName = "Move";
    hint->ObjectForActive.Reset(&world->CreateObject("Stick"));
    hint->TestableAxis = {{"Horizontal", 1.f, true, false}, {"Jump", 1.f, false, true}};
    manager->InitOffSceneTraining(*hint);
    Frames(1);
    ASSERT_EQ(Showing(), "Move");
    EXPECT_EQ(manager->ToContinueMessageText->GetText(), "Try it yourself to continue");
    EXPECT_FALSE(GameplayUtils::OnPause());
    manager->ClickOnBlockerPanel();
    EXPECT_EQ(Showing(), "Move");

    auto& input = engine::InputSystem::Current().Virtual();
    auto stick = input.CreateAxis("Horizontal");
    ASSERT_NE(stick, nullptr);
    stick->Update(-0.5f);  // may be negative: counts
    Frames(60, 0.02f);     // 1.2 s
    stick->Update(0.f);
    input.PressButton("Jump");
    Frames(30, 0.02f);
    input.ReleaseButton("Jump");
    Frames(10, 0.02f);
    EXPECT_EQ(Showing(), "Move");
    input.PressButton("Jump");
    Frames(30, 0.02f);
    input.ReleaseButton("Jump");
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Stored(), std::vector<std::string>{"Move"});
    for (const auto& test : hint->TestableAxis) EXPECT_FALSE(test.TestComplete);
    input.RemoveAxis(stick);
}

TEST_F(TrainingManagerTest, SkippingEndsTheHintStoresTheFlagAndStopsNewOnes) {
    Build({"Jump", "Fire"}, 0.f);
    Frames(1);
    ASSERT_EQ(Showing(), "Jump");
    manager->SkipTraining();
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_FALSE(GameplayUtils::AnyPause());
    Frames(10);
    EXPECT_EQ(Showing(), "");
    Restart({"Fire"});
    Frames(10);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(manager->trainingSkipped);
}

TEST_F(TrainingManagerTest, ClearingFinishedHintsEmptiesTheStoredArray) {
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), kKey);
    BaseProfile::StoreLastElementOfArray(std::string("Fire"), kKey);
    TrainingManager::ClearCompletedTrainingsInfo();
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>(kKey), std::nullopt);
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray0"));
    EXPECT_FALSE(BaseProfile::HasKey("CompletedTrainingsArray1"));
    BaseProfile::StoreLastElementOfArray(std::string("Fly"), kKey);
    EXPECT_EQ(Stored(), std::vector<std::string>{"Fly"});
}

}  // namespace
