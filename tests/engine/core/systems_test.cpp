/*
 * Checks how a world gets its systems and what it tells them. Registered systems come with the
 * world and run by their order number, while one added later must be found at once, get frames and
 * hear of just the component types it accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/SystemRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The registry makes the systems, so the test can't hand them a list and shares it here. While
// null, frames record nothing.
std::vector<std::string>* g_calls = nullptr;

template <int N>
struct OrderedSystem : EngineSystem {
    explicit OrderedSystem(World&) {}
    const char* SystemName() const override { return "ordered"; }
    void FrameUpdate(float) override {
        if (g_calls) g_calls->push_back("frame" + std::to_string(N));
    }
};
// The higher number is registered first, so the expected order must come from the numbers and not
// from the order of these lines.
ENGINE_REGISTER_SYSTEM(OrderedSystem<900>, 900);
ENGINE_REGISTER_SYSTEM(OrderedSystem<-900>, -900);

using SystemRegistryTest = testing_support::WorldTest;

TEST_F(SystemRegistryTest, EveryWorldCarriesTheRegisteredSystemsInTheirOrder) {
    EXPECT_NE(world->GetSystem<AnimationSystem>(), nullptr);
    std::vector<std::string> calls;
    g_calls = &calls;
    world->Frame(0.02f);
    // The list is local to the test, so the pointer must not outlive it: the world still holds the
    // systems.
    g_calls = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"frame-900", "frame900"}));

    const auto factories = RegisteredSystems();
    EXPECT_TRUE(std::is_sorted(factories.begin(), factories.end(),
                               [](const SystemFactory& a, const SystemFactory& b) { return a.order < b.order; }));
}

// Hears of crates alone, and counts its frames.
struct Crate : Component {};
struct Barrel : Component {};
struct CrateWatcher : EngineSystem {
    std::vector<std::string> heard;
    int frames = 0;
    const char* SystemName() const override { return "crate watcher"; }
    // Barrels are refused here, so a barrel in the notes would mean that the world ignored this
    // answer.
    bool Hears(const Component& c) const override { return dynamic_cast<const Crate*>(&c) != nullptr; }
    void ComponentEnabledChanged(Component& c, bool on) override { heard.push_back(c.Name() + (on ? " on" : " off")); }
    void ComponentDestroyed(Component& c) override { heard.push_back(c.Name() + " gone"); }
    void FrameBegin(float) override { ++frames; }
};

TEST_F(SystemRegistryTest, ASystemJoiningLateIsFoundAndHearsOnlyTheTypesItAsksFor) {
    // Both types and the lookup are met before the system joins: nothing of that may stick.
    EXPECT_EQ(world->GetSystem<CrateWatcher>(), nullptr);
    SceneObject& o = world->CreateObject("Yard");
    o.AddComponent<Crate>();
    o.AddComponent<Barrel>();
    o.SetActive(false);
    o.SetActive(true);

    CrateWatcher& watcher = world->AddSystem<CrateWatcher>();
    EXPECT_EQ(world->GetSystem<CrateWatcher>(), &watcher);
    world->Frame(0.02f);
    world->Frame(0.02f);
    EXPECT_EQ(watcher.frames, 2);
    o.SetActive(false);
    o.SetActive(true);
    o.AddComponent<Barrel>();
    o.AddComponent<Crate>();
    world->DestroyImmediate(o.GetComponent<Crate>());
    // The first two come from switching the object off and on, the third from the added crate, and
    // the last two from destroying one crate, which goes off before it is gone. Barrels would show
    // as extra entries, since the notes carry the object's name.
    EXPECT_EQ(watcher.heard,
              (std::vector<std::string>{"Yard off", "Yard on", "Yard on", "Yard off", "Yard gone"}));
}

}  // namespace
