/*
 * Checks that a system's FrameBegin runs once per frame, ahead of physics steps and component
 * hooks, with the frame time before timeScale. System and component append to one shared list,
 * which is compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_order;

struct BeginRecorder : EngineSystem {
    const char* SystemName() const override { return "BeginRecorder"; }
    void FrameBegin(float dt) override {
        g_order.push_back("begin " + std::to_string(Time::FrameCount()));
        lastDelta = dt;
    }
    // Starts at -1, which no frame passes, so a hook that never ran would show.
    float lastDelta = -1;
};

struct StepAndFrame : Component {
    void OnPhysicsStep() override { g_order.push_back("step"); }
    void OnFrame() override { g_order.push_back("frame"); }
};

class FrameBeginTest : public testing_support::WorldTest {};

TEST_F(FrameBeginTest, RunsOncePerFrameBeforePhysicsStepsWithTheUnscaledDelta) {
    g_order.clear();
    auto& system = world->AddSystem<BeginRecorder>();
    world->CreateObject("A").AddComponent<StepAndFrame>();
    world->GetClock().timeScale = 0.5f;
    world->Frame(0.04f);  // 0.02 s scaled: one physics step
    world->Frame(0.04f);
    EXPECT_EQ(g_order, (std::vector<std::string>{"begin 1", "step", "frame", "begin 2", "step", "frame"}));
    // The time passed to Frame, not the halved 0.02.
    EXPECT_FLOAT_EQ(system.lastDelta, 0.04f);
}

}  // namespace
