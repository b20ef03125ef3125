#include <gtest/gtest.h>

#include "game/runtime/GenericSingletonClass.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Jukebox : game::GenericSingletonClass<Jukebox> {
    int plays = 0;
};

// Asks for the jukebox from its own creation hook.
struct EarlyCaller : Component {
    Jukebox* seen = nullptr;
    void OnCreate() override { seen = Jukebox::Instance(); }
};

using GenericSingletonClassTest = testing_support::WorldTest;

TEST_F(GenericSingletonClassTest, FirstUseMakesANamedObjectThatSurvivesSceneLoads) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "Jukebox");
    EXPECT_EQ(made->Owner().GetScene(), &world->PersistentScene());
    EXPECT_EQ(Jukebox::Instance(), made);
}

TEST_F(GenericSingletonClassTest, ExistingOneIsRegisteredAndSecondCopiesDestroyThemselves) {
    SceneObject& first = world->CreateObject("First");
    Jukebox* jukebox = first.AddComponent<Jukebox>();
    SceneObject& second = world->CreateObject("Second");
    second.AddComponent<Jukebox>();
    Frames(1);
    EXPECT_EQ(world->Find("Second"), nullptr);
    EXPECT_EQ(Jukebox::Instance(), jukebox);
}

TEST_F(GenericSingletonClassTest, InstanceFoundBeforeItsCreationHookKeepsItself) {
    // As when a scene loads: the whole tree is built, then the hooks run in order, and the
    // first one finds the jukebox whose own hook has not run yet.
    world->BeginBuild();
    SceneObject& object = world->CreateObject("Hall");
    auto* caller = object.AddComponent<EarlyCaller>();
    auto* jukebox = object.AddComponent<Jukebox>();
    world->EndBuild();
    world->WakeTree(object);
    Frames(1);
    EXPECT_EQ(caller->seen, jukebox);
    ASSERT_NE(world->Find("Hall"), nullptr) << "the registered instance must not destroy itself";
    EXPECT_EQ(Jukebox::Instance(), jukebox);
}

}  // namespace
