// Hooks that destroy, switch or unload what the loop around them still walks.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Runs a chosen action from a chosen hook.
struct Actor : Component {
    std::function<void(Actor&)> onEnable, onDisable, onDestroy, onFrame;
    int destroys = 0;
    void OnEnable() override {
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroys;
        if (onDestroy) onDestroy(*this);
    }
    void OnFrame() override {
        if (onFrame) onFrame(*this);
    }
};

// Reads each component it is told about, so that a freed one shows under the sanitizer, and
// notes what it hears of Actors.
struct Witness : EngineSystem {
    std::vector<std::string> seen;
    const char* SystemName() const override { return "witness"; }
    void ComponentEnabledChanged(Component& c, bool on) override {
        if (dynamic_cast<Actor*>(&c)) seen.push_back(c.Name() + (on ? " on" : " off"));
    }
    void ComponentDestroyed(Component& c) override {
        if (dynamic_cast<Actor*>(&c)) seen.push_back(c.Name() + " destroyed");
    }
};

// root > child > grandchild, an Actor on each.
struct Tree {
    SceneObject *root, *child, *grandchild;
    Actor *rootActor, *childActor, *grandchildActor;
};

class Reentrancy : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        witness = &world->AddSystem<Witness>();
    }
    Tree MakeTree() {
        Tree t;
        t.root = &world->CreateObject("Root");
        t.child = &world->CreateObject("Child");
        t.grandchild = &world->CreateObject("Grandchild");
        t.child->GetTransform().SetParent(&t.root->GetTransform());
        t.grandchild->GetTransform().SetParent(&t.child->GetTransform());
        t.rootActor = t.root->AddComponent<Actor>();
        t.childActor = t.child->AddComponent<Actor>();
        t.grandchildActor = t.grandchild->AddComponent<Actor>();
        return t;
    }
    Witness* witness = nullptr;
};

// During a deferred destroy of the root, the child's disable or destroy hook destroys something
// of the same tree at once.
struct DestroyCase {
    const char* name;
    bool fromDestroyHook;
    SceneObject* Tree::*target;  // nullptr: the child's own component
};

class DestroyDuringDestroy : public Reentrancy, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringDestroy, FreesTheTreeOnceWithEveryDestroyHookOnce) {
    const DestroyCase& k = GetParam();
    Tree t = MakeTree();
    Frames(1);
    std::vector<Ref<Actor>> actors{t.rootActor, t.childActor, t.grandchildActor};
    std::vector<int> destroys(3, 0);
    for (size_t i = 0; i < actors.size(); ++i)
        actors[i]->onDestroy = [&destroys, i](Actor&) { ++destroys[i]; };
    auto act = [&](Actor& self) {
        Object* target = k.target ? static_cast<Object*>(t.*k.target) : static_cast<Object*>(&self);
        world->DestroyImmediate(target);
    };
    if (k.fromDestroyHook) {
        t.childActor->onDestroy = [&, act](Actor& self) {
            ++destroys[1];
            act(self);
        };
    } else {
        t.childActor->onDisable = act;
    }
    const size_t before = world->ObjectCount();
    world->Destroy(t.root);
    Frames(1);
    EXPECT_EQ(world->ObjectCount(), before - 3);
    EXPECT_EQ(destroys, (std::vector<int>{1, 1, 1}));
    for (auto& a : actors) EXPECT_FALSE(a);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyDuringDestroy,
    ::testing::Values(DestroyCase{"OwnObjectFromDisable", false, &Tree::child},
                      DestroyCase{"RootFromDisable", false, &Tree::root},
                      DestroyCase{"GrandchildFromDisable", false, &Tree::grandchild},
                      DestroyCase{"OwnComponentFromDisable", false, nullptr},
                      DestroyCase{"OwnObjectFromDestroy", true, &Tree::child},
                      DestroyCase{"RootFromDestroy", true, &Tree::root}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reentrancy, EnableHookThatDestroysOrSwitchesOffItsComponent) {
    // Destroyed by its own enable hook: the systems are never told of it being enabled.
    SceneObject& a = world->CreateObject("A");
    a.SetActive(false);
    a.AddComponent<Actor>()->onEnable = [&](Actor& self) { world->DestroyImmediate(&self.Owner()); };
    a.SetActive(true);
    EXPECT_EQ(witness->seen, (std::vector<std::string>{"A destroyed"}));

    // Switched off by its own enable hook: told nothing, as it ends where it began.
    witness->seen.clear();
    SceneObject& b = world->CreateObject("B");
    b.SetActive(false);
    Actor* actor = b.AddComponent<Actor>();
    actor->onEnable = [](Actor& self) { self.SetEnabled(false); };
    b.SetActive(true);
    EXPECT_FALSE(actor->IsActiveAndEnabled());
    EXPECT_TRUE(witness->seen.empty());
}

TEST_F(Reentrancy, ActivationHooksThatDestroyOrSwitchBackTheTree) {
    // A child's enable hook destroys the root while the root's activation walks the tree.
    Tree t = MakeTree();
    t.root->SetActive(false);
    t.childActor->onEnable = [&](Actor&) { world->DestroyImmediate(t.root); };
    const size_t before = world->ObjectCount();
    t.root->SetActive(true);
    EXPECT_EQ(world->ObjectCount(), before - 3);

    // A child's disable hook switches the root back on: the walk stops, everything stays on,
    // and the child's own delayed call with it.
    Tree u = MakeTree();
    u.childActor->onDisable = [&](Actor&) { u.root->SetActive(true); };
    int calls = 0;
    u.childActor->Invoke("Later", 0.f, [&] { ++calls; });
    u.root->SetActive(false);
    EXPECT_TRUE(u.root->ActiveInHierarchy());
    for (Actor* a : {u.rootActor, u.childActor, u.grandchildActor}) EXPECT_TRUE(a->IsActiveAndEnabled());
    Frames(1);
    EXPECT_EQ(calls, 1);
    // While the tree is destroyed, switching it back on runs no enable hooks.
    int enables = 0;
    u.rootActor->onEnable = [&](Actor&) { ++enables; };
    world->DestroyImmediate(u.root);
    EXPECT_EQ(enables, 0);
}

// A component whose deferred destruction is pending still goes off with its object: its disable
// hook runs at the switch-off (once), the systems hear of it then, and the destruction at the
// end of the frame only destroys it.
TEST_F(Reentrancy, ComponentWaitingForDestructionGoesOffWithItsObject) {
    Tree t = MakeTree();
    witness->seen.clear();
    int disables = 0;
    t.childActor->onDisable = [&](Actor&) { ++disables; };
    world->Destroy(t.childActor);
    t.root->SetActive(false);
    EXPECT_EQ(disables, 1);
    EXPECT_FALSE(t.childActor->IsActiveAndEnabled());
    EXPECT_EQ(witness->seen, (std::vector<std::string>{"Root off", "Child off", "Grandchild off"}));
    Frames(1);
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(witness->seen.back(), "Child destroyed");
    // Switched on again before the end of the frame: it stays off, as it is going.
    Tree u = MakeTree();
    world->Destroy(u.childActor);
    u.root->SetActive(false);
    witness->seen.clear();
    u.root->SetActive(true);
    EXPECT_EQ(witness->seen, (std::vector<std::string>{"Root on", "Grandchild on"}));
    Frames(1);
}

TEST_F(Reentrancy, ObjectMovedOutOfATreeBeingDestroyedLeavesItsNewParentWhole) {
    Tree t = MakeTree();
    SceneObject& keeper = world->CreateObject("Keeper");
    t.grandchildActor->onDisable = [&](Actor& self) { self.GetTransform().SetParent(&keeper.GetTransform()); };
    world->DestroyImmediate(t.root);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
    // An object made under the tree by a destroy hook goes with the tree.
    Tree u = MakeTree();
    u.childActor->onDestroy = [&](Actor& self) {
        world->CreateObject("Late").GetTransform().SetParent(&self.GetTransform());
    };
    world->DestroyImmediate(u.root);
    EXPECT_EQ(world->Find("Late"), nullptr);
    Frames(1);
}

TEST_F(Reentrancy, SceneUnloadedFromAHookWaitsForTheEndOfTheFrame) {
    Scene& level = world->CreateScene("Level");
    SceneObject& o = world->CreateObject("Unloader", &level);
    SceneObject& other = world->CreateObject("Other", &level);
    Ref<SceneObject> otherRef(&other);
    bool sawOtherAfterUnload = false;
    o.AddComponent<Actor>()->onFrame = [&](Actor&) {
        world->UnloadScene(level);
        world->UnloadScene(level);  // asked twice: once
        sawOtherAfterUnload = bool(otherRef);
    };
    Frames(1);
    EXPECT_TRUE(sawOtherAfterUnload);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(world->FindScene("Level"), nullptr);

    // A destroy hook of a scene being unloaded unloads it again and makes an object in it.
    Scene& second = world->CreateScene("Second");
    world->SetActiveScene(second);
    SceneObject& s = world->CreateObject("Spawner", &second);
    s.AddComponent<Actor>()->onDestroy = [&](Actor&) {
        world->UnloadScene(second);
        world->CreateObject("Spawned", &second);
    };
    world->UnloadScene(second);
    EXPECT_EQ(world->FindScene("Second"), nullptr);
    EXPECT_EQ(world->Find("Spawned"), nullptr);
    Frames(1);
}

TEST_F(Reentrancy, SceneCallbacksChangeTheirListAndLeaveWithTheirOwner) {
    Scene& a = world->CreateScene("A");
    Scene& b = world->CreateScene("B");
    std::vector<std::string> heard;
    SceneObject& owner = world->CreateObject("Owner");
    world->sceneUnloaded.Add(&owner, [&](Scene& s) {
        heard.push_back("owner " + s.Name());
        world->UnloadScene(b);  // from a callback: waits for the end of the frame
        world->sceneUnloaded.Add([&](Scene& later) { heard.push_back("late " + later.Name()); });
    });
    world->UnloadScene(a);
    EXPECT_EQ(heard, (std::vector<std::string>{"owner A"}));
    EXPECT_NE(world->FindScene("B"), nullptr);
    world->DestroyImmediate(&owner);
    Frames(1);
    EXPECT_EQ(world->FindScene("B"), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"owner A", "late B"}));
}

// A scene loaded at once from a hook: the new scene is there when the call returns, while the
// scenes it replaces (and their objects, whose hooks still run) stay until the end of the frame.
TEST_F(Reentrancy, SceneLoadedFromAHookComesAtOnceWhileTheOldOnesGoAtTheEndOfTheFrame) {
    testing_support::WriteFile(contentDir, "Scenes/Next.json", R"({"objects":[{"name":"NextRoot"}]})");
    Scene& old = world->CreateScene("Old");
    world->SetActiveScene(old);
    std::vector<std::string> heard;
    world->sceneLoaded.Add([&](Scene& s) { heard.push_back("loaded " + s.Name()); });
    world->sceneUnloaded.Add([&](Scene& s) { heard.push_back("unloaded " + s.Name()); });
    SceneObject& loader = world->CreateObject("Loader", &old);
    SceneObject& later = world->CreateObject("Later", &old);
    Ref<SceneObject> laterRef(&later);
    bool loaded = false, laterRan = false;
    loader.AddComponent<Actor>()->onFrame = [&](Actor&) {
        if (loaded) return;
        loaded = true;
        Scene* next = SceneLibrary::Of(*world).LoadNow("Next");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(&world->ActiveScene(), next);
        EXPECT_NE(world->Find("NextRoot"), nullptr);
        EXPECT_EQ(world->FindScene("Old"), &old);  // still loaded
        EXPECT_EQ(heard, (std::vector<std::string>{"loaded Next"}));
    };
    later.AddComponent<Actor>()->onFrame = [&](Actor&) { laterRan = loaded; };
    Frames(1);
    EXPECT_TRUE(laterRan);  // the old scene's hooks ran on after the load
    EXPECT_EQ(world->FindScene("Old"), nullptr);
    EXPECT_FALSE(laterRef);
    EXPECT_NE(world->Find("NextRoot"), nullptr);
    // Every scene but the new one goes: the world's first scene too.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded Next", "unloaded Untitled", "unloaded Old"}));
}

// Many roots leave a scene in a shuffled order, at once, at the end of the frame, and from
// the destroy hooks of others (which make new roots); the scene's roots stay in order.
TEST_F(Reentrancy, ManyRootsLeaveInMixedOrderAndFromHooks) {
    constexpr int kRoots = 400;
    Scene& scene = world->CreateScene("Crowd");
    std::vector<SceneObject*> roots;
    for (int i = 0; i < kRoots; ++i) roots.push_back(&world->CreateObject("R" + std::to_string(i), &scene));
    std::vector<bool> gone(kRoots, false);
    std::vector<std::string> made;
    for (int k = 0; k + 3 < 300; k += 4) {
        int pick[4];
        for (int j = 0; j < 4; ++j) pick[j] = ((k + j) * 7919) % kRoots;  // a shuffle of 0..399
        world->DestroyImmediate(roots[size_t(pick[0])]);
        world->Destroy(roots[size_t(pick[1])]);  // at the end of the frame
        SceneObject* takenAlong = roots[size_t(pick[3])];
        roots[size_t(pick[2])]->AddComponent<Actor>()->onDestroy = [&, takenAlong, k](Actor&) {
            world->DestroyImmediate(takenAlong);
            made.push_back("N" + std::to_string(k));
            world->CreateObject(made.back(), &scene);
        };
        world->DestroyImmediate(roots[size_t(pick[2])]);
        for (int j : pick) gone[size_t(j)] = true;
        if (k % 20 == 0) Frames(1);
        if (k % 8 == 0) {
            EXPECT_FALSE(scene.Roots().empty());  // a read between removals
        }
    }
    Frames(1);
    std::vector<std::string> expected, names;
    for (int i = 0; i < kRoots; ++i)
        if (!gone[size_t(i)]) expected.push_back("R" + std::to_string(i));
    expected.insert(expected.end(), made.begin(), made.end());
    for (SceneObject* r : scene.Roots()) names.push_back(r->Name());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(scene.Roots().back()->GetTransform().SiblingIndex(), int(expected.size()) - 1);
    world->UnloadScene(scene);
}

struct Handler : Component {
    void Hit() { Owner().GetWorld().DestroyImmediate(&Owner()); }
    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Hit", &Handler::Hit);
    }
};

TEST_F(Reentrancy, MessageHandlerThatDestroysItsObject) {
    SceneObject& o = world->CreateObject("Target");
    o.AddComponent<Handler>();
    o.AddComponent<Handler>();
    EXPECT_EQ(o.SendMessage("Hit"), 1);
}

// Destroys its own object, then fails.
struct Quitter : Component {
    bool inFrame = false;
    void OnFrame() override {
        if (inFrame) Quit();
    }
    void Quit() {
        Owner().GetWorld().DestroyImmediate(&Owner());
        throw std::runtime_error("gone and failed");
    }
    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Quit", &Quitter::Quit);
    }
};

// A hook, delayed call or message handler that destroys its own object and then throws is
// logged by its component's type, without reading the freed component.
TEST_F(Reentrancy, AHookThatDestroysItsObjectAndThenThrowsIsLogged) {
    enum class By { FrameHook, DelayedCall, Message };
    for (By by : {By::FrameHook, By::DelayedCall, By::Message}) {
        LogCapture log;
        SceneObject& o = world->CreateObject("Quitting");
        auto* quitter = o.AddComponent<Quitter>();
        const Ref<SceneObject> ref(&o);
        quitter->inFrame = by == By::FrameHook;
        if (by == By::DelayedCall) quitter->Invoke("Quit", 0.f);
        if (by == By::Message) o.SendMessage("Quit");
        else world->Frame(0.02f);
        EXPECT_FALSE(ref) << int(by);
        EXPECT_TRUE(log.Contains("gone and failed")) << int(by);
        EXPECT_TRUE(log.Contains("Quitter")) << int(by);
    }
}

}  // namespace
