#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/SystemRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

template <int N>
struct OrderedSystem : EngineSystem {
    explicit OrderedSystem(World&) {}
    const char* SystemName() const override { return "ordered"; }
    void FrameUpdate(float) override {
        if (g_calls) g_calls->push_back("frame" + std::to_string(N));
    }
};
ENGINE_REGISTER_SYSTEM(OrderedSystem<900>, 900);
ENGINE_REGISTER_SYSTEM(OrderedSystem<-900>, -900);

using SystemRegistryTest = testing_support::WorldTest;

TEST_F(SystemRegistryTest, EveryWorldCarriesTheRegisteredSystemsInTheirOrder) {
    EXPECT_NE(world->GetSystem<AnimationSystem>(), nullptr);
    std::vector<std::string> calls;
    g_calls = &calls;
    world->Frame(0.02f);
    g_calls = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"frame-900", "frame900"}));

    const auto factories = RegisteredSystems();
    EXPECT_TRUE(std::is_sorted(factories.begin(), factories.end(),
                               [](const SystemFactory& a, const SystemFactory& b) { return a.order < b.order; }));
}

}  // namespace
