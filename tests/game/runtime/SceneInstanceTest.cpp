#include <gtest/gtest.h>

#include <memory>

#include "game/runtime/SceneInstance.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Switchboard : Component {
    static Switchboard* Instance() { return game::FindSceneInstance(instance); }
    static inline Ref<Switchboard> instance;
};

using SceneInstanceTest = testing_support::WorldTest;

// A miss is remembered, but never past what could bring the manager in: a component added, an
// object switched on.
TEST_F(SceneInstanceTest, AMissLastsOnlyUntilAManagerCouldHaveComeIn) {
    EXPECT_EQ(Switchboard::Instance(), nullptr);
    EXPECT_EQ(Switchboard::Instance(), nullptr);

    Switchboard* added = world->CreateObject("Added").AddComponent<Switchboard>();
    EXPECT_EQ(Switchboard::Instance(), added);

    world->DestroyImmediate(&added->Owner());
    EXPECT_EQ(Switchboard::Instance(), nullptr);
    SceneObject& parent = world->CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = world->CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    Switchboard* hidden = child.AddComponent<Switchboard>();
    EXPECT_EQ(Switchboard::Instance(), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(Switchboard::Instance(), hidden);
}

struct Filler : Component {};

// Another world that happens to stand at the same count is searched all the same.
TEST_F(SceneInstanceTest, AMissInOneWorldIsNotTakenForAnother) {
    SceneObject& clutter = world->CreateObject("Clutter");
    for (int i = 0; i < 20; ++i) clutter.AddComponent<Filler>();
    EXPECT_EQ(Switchboard::Instance(), nullptr);
    const uint64_t missedAt = world->PresenceVersion();

    auto other = std::make_unique<World>();
    SceneObject& there = other->CreateObject("There");
    Switchboard* board = there.AddComponent<Switchboard>();
    while (other->PresenceVersion() < missedAt) there.AddComponent<Filler>();
    ASSERT_EQ(other->PresenceVersion(), missedAt);
    EXPECT_EQ(Switchboard::Instance(), board);
}

}  // namespace
