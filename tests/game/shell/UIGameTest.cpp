/*
 * Checks how the game interface stops and restarts time, whom it tells, and which interface
 * Instance names. Pauses belong to GameplayUtils and outlive a single interface, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UIGame.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class UIGameTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        GameplayUtils::ClearPauses();
        WorldTest::TearDown();
    }
};

TEST_F(UIGameTest, PauseTellsThePausePanelListenersWhilePlayStillRuns) {
    auto* ui = world->CreateObject("UI").AddComponent<UIGame>();
    EXPECT_EQ(UIGame::Instance(), ui);
    std::vector<float> scaleWhenTold;
    ui->OnPausePanelOpen.Add([&] { scaleWhenTold.push_back(Time::TimeScale()); });
    ui->Pause("PausePanel");
    // One entry of 1 proves two things: the listeners were told once, and before the time scale
    // dropped to 0.
    EXPECT_EQ(scaleWhenTold, std::vector<float>{1.f});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    ui->Resume("PausePanel");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(UIGameTest, PauseGameDoesNotTellThePausePanelListeners) {
    auto* ui = world->CreateObject("UI").AddComponent<UIGame>();
    int told = 0;
    ui->OnPausePanelOpen.Add([&] { ++told; });
    ui->PauseGame("Hub");
    EXPECT_EQ(told, 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
}

TEST_F(UIGameTest, ANewInterfaceResumesPlayAndTakesOver) {
    auto* first = world->CreateObject("UI").AddComponent<UIGame>();
    // Leaves a pause that nobody resumes; creating the next interface has to lift it, or a new
    // game would start frozen.
    first->PauseGame("Hub");
    auto* second = world->CreateObject("UI2").AddComponent<UIGame>();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(UIGame::Instance(), second);
    EXPECT_FALSE(UIGame::IsCompleted());
    // The first interface still exists, yet it does not become the instance again.
    world->DestroyImmediate(&second->Owner());
    EXPECT_EQ(UIGame::Instance(), nullptr);
}

}  // namespace
