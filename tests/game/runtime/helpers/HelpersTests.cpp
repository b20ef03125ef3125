/*
 * Drives small gameplay helpers through a test world, mostly by switching objects on and off,
 * stepping frames and looking at what is still active or alive. Components that read their
 * settings at switch-on are set up on an inactive object, which is then switched on. Timed
 * behaviour is checked on both sides of its deadline with steps of 0.02 s. Device values and
 * memory settings are reached through global functions and not through the world, so changes to
 * them have to be undone after use.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Memory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/helpers/AutoDisable.h"
#include "game/runtime/helpers/BaseListScriptable.h"
#include "game/runtime/helpers/DelayedDisableObject.h"
#include "game/runtime/helpers/DistanceCullingManager.h"
#include "game/runtime/helpers/EnableEnvironment.h"
#include "game/runtime/helpers/ExtensionMethods.h"
#include "game/runtime/helpers/GarbageMemoryManager.h"
#include "game/runtime/helpers/HideMe.h"
#include "game/runtime/helpers/ScreenUtils.h"
#include "game/runtime/helpers/Utils.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A concrete type that can be attached to an object, which is how the list template gets an
// instance here.
struct Numbers : game::BaseListScriptable<int> {};

class HelpersTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        // Tests below change the screen size, the dpi and isPlaying. The defaults come back before
        // the base class takes its world down.
        engine::Device() = engine::DeviceInfo{};
        WorldTest::TearDown();
    }
};

TEST_F(HelpersTest, AutoDisableSwitchesOffOrDestroysAfterItsDuration) {
    SceneObject& flash = world->CreateObject("Flash");
    flash.AddComponent<game::AutoDisable>();
    SceneObject& label = world->CreateObject("Label");
    // Switched off while destroy and duration are set, so that the countdown starts with these
    // values and not with the defaults.
    label.SetActive(false);
    auto* gone = label.AddComponent<game::AutoDisable>();
    gone->destroy = true;
    gone->duration = 1.f;
    label.SetActive(true);
    // The Ref reads null once its object is destroyed, so it can still be asked after label has
    // become a dangling reference.
    const Ref<SceneObject> labelRef(&label);
    Frames(45, 0.02f);  // 0.9 s
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_NE(labelRef.Get(), nullptr);
    Frames(10, 0.02f);
    EXPECT_EQ(labelRef.Get(), nullptr) << "destroyed";
    Frames(50, 0.02f);  // 2.1 s
    EXPECT_FALSE(flash.ActiveSelf());
    flash.SetActive(true);  // each switch-on counts again
    // This is 1.0 s after the second switch-on but 3.1 s after the first. Time left over from the
    // first run would already have switched the flash off.
    Frames(50, 0.02f);
    EXPECT_TRUE(flash.ActiveSelf());
}

TEST_F(HelpersTest, DelayedDisableRunsItsDelayDownFromEachSwitchOn) {
    SceneObject& o = world->CreateObject("Hint");
    o.SetActive(false);
    o.AddComponent<game::DelayedDisableObject>()->Delay = 0.1f;
    o.SetActive(true);
    // Five frames add up to about 0.1 s, the delay itself, and the object must still be on. Two
    // more bring it to 0.14 s, clearly past the delay.
    Frames(5, 0.02f);
    EXPECT_TRUE(o.ActiveSelf());
    Frames(2, 0.02f);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(HelpersTest, HideMeHidesItsModelsWhileTheHeroDrives) {
    auto* entry = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
    SceneObject& roof = world->CreateObject("Roof");
    auto* hide = world->CreateObject("House").AddComponent<game::HideMe>();
    // The second entry is an empty reference, so the list has to tolerate unset slots both when
    // hiding and when showing.
    hide->Models = {Ref<SceneObject>(&roof), Ref<SceneObject>()};
    auto* empty = world->CreateObject("Nothing").AddComponent<game::HideMe>();
    Frames(1);
    EXPECT_TRUE(roof.ActiveSelf());
    entry->inVehicle = true;
    Frames(1);
    EXPECT_TRUE(roof.ActiveSelf()) << "getting in: not seated yet";
    entry->sitInVehicle = true;
    Frames(1);
    EXPECT_FALSE(roof.ActiveSelf());
    EXPECT_TRUE(hide->isHiden);
    EXPECT_FALSE(empty->isHiden) << "the mark changes only with models";
    // inVehicle stays true, so leaving the seat is enough to bring the models back.
    entry->sitInVehicle = false;
    Frames(1);
    EXPECT_TRUE(roof.ActiveSelf());
    EXPECT_FALSE(hide->isHiden);
}

TEST_F(HelpersTest, EnableEnvironmentRaisesItsEventOnEachSwitchOn) {
    SceneObject& o = world->CreateObject("Environment");
    o.SetActive(false);
    auto* env = o.AddComponent<game::EnableEnvironment>();
    int raised = 0;
    // The listener is added while the object is off, so the first switch-on is counted too. Two
    // switch-ons with a switch-off between them must give 2, which shows that switching off raises
    // nothing.
    env->OnStartGame.AddListener([&] { ++raised; });
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(raised, 2);
}

TEST_F(HelpersTest, CullingGivesTheCameraItsLayerDistances) {
    auto* camera = world->CreateObject("Camera").AddComponent<Camera>();
    auto* culling = world->CreateObject("Culling").AddComponent<game::DistanceCullingManager>();
    culling->mainCamera.Reset(camera);
    // The camera is assigned after the component was added, so a frame has to pass before its
    // distances can be read.
    Frames(1);
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        // 500 is the distance of a layer without an entry of its own; the lines below replace it
        // for layers 8, 12, 14, 27 and 30. Going through the whole range also catches a value
        // written to the wrong layer.
        float expected = 500.f;
        if (layer == 8 || layer == 30) expected = 15000.f;
        if (layer == 12) expected = 200.f;
        if (layer == 14) expected = 1800.f;
        if (layer == 27) expected = 400.f;
        EXPECT_EQ(camera->LayerCullDistances[size_t(layer)], expected) << layer;
    }
}

TEST_F(HelpersTest, ScreenRatiosAgainstTheReferenceScreen) {
    struct Case {
        int width, height;
        float dpi, scale, dpx;
    };
    // The scale compares width plus height with the 3000 of a 1920 by 1080 screen: 1280 + 720 =
    // 2000 gives 2/3, and 2400 + 1080 = 3480 gives 1.16. The dpx ratio is dpi over 160, so 320
    // gives 2, and a dpi of 0 gives 1 instead of 0.
    for (const Case& c : {Case{1920, 1080, 0.f, 1.f, 1.f}, Case{1280, 720, 320.f, 2000.f / 3000.f, 2.f},
                          Case{2400, 1080, 160.f, 3480.f / 3000.f, 1.f}}) {
        Device().screenWidth = c.width;
        Device().screenHeight = c.height;
        Device().dpi = c.dpi;
        EXPECT_FLOAT_EQ(game::ScreenUtils::ScaleRatio(), c.scale) << c.width;
        EXPECT_FLOAT_EQ(game::ScreenUtils::DpxRatio(), c.dpx) << c.dpi;
    }
}

TEST_F(HelpersTest, LayerInMaskTakesTheLayerModulo32) {
    using game::ExtensionMethods::LayerInMask;
    // Layer 33 wraps to bit 1, which is set in 0b10, and layer 32 wraps to bit 0, which is not.
    // Layer -1 has to reach bit 31; in C++ -1 % 32 is still -1, so a plain remainder would not do.
    EXPECT_TRUE(LayerInMask(0b10u, 33));
    EXPECT_FALSE(LayerInMask(0b10u, 32));
    EXPECT_TRUE(LayerInMask(0x80000000u, -1));
    EXPECT_TRUE(LayerInMask(1u << 16, 16));
}

TEST_F(HelpersTest, DestroyChildrensDetachesDuringPlayAndDestroysAtOnceOutside) {
    SceneObject& parent = world->CreateObject("Parent");
    for (const char* name : {"a", "b"}) world->CreateObject(name).GetTransform().SetParent(&parent.GetTransform());
    game::ExtensionMethods::DestroyChildrens(parent.GetTransform());
    // The children leave the parent within the call although the objects live until the frame
    // ends, so code that counts children straight afterwards sees none.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_NE(world->Find("a"), nullptr) << "freed at the end of the frame";
    Frames(1);
    EXPECT_EQ(world->Find("a"), nullptr);

    // With play off, no frame is run before the check: c has to be gone when the call returns.
    Device().isPlaying = false;
    world->CreateObject("c").GetTransform().SetParent(&parent.GetTransform());
    game::ExtensionMethods::DestroyChildrens(parent.GetTransform());
    EXPECT_EQ(world->Find("c"), nullptr);
    // A null object and an object without the component both give null, so callers need one check
    // for the two cases.
    EXPECT_EQ(game::ExtensionMethods::MyGetComponent<Camera>(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(game::ExtensionMethods::MyGetComponent<Camera>(&parent), nullptr);
}

TEST_F(HelpersTest, CopyTransformsMatchesChildrenByIndexThenByName) {
    SceneObject& from = world->CreateObject("Car");
    SceneObject& to = world->CreateObject("Car copy");
    auto child = [&](SceneObject& parent, const char* name, glm::vec3 p) -> SceneObject& {
        SceneObject& c = world->CreateObject(name);
        c.GetTransform().SetParent(&parent.GetTransform(), false);
        c.GetTransform().SetLocalPosition(p);
        return c;
    };
    from.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
    SceneObject& door = child(from, "Door", {1.f, 0.f, 0.f});
    child(door, "Handle", {0.f, 1.f, 0.f});
    child(from, "Hood", {0.f, 0.f, 3.f});
    child(from, "Spoiler", {0.f, 4.f, 0.f});
    // Door and Hood stand in the opposite order to the source. At index 0 the names Hood and Door
    // differ, so the pair has to be found by name. Handle is alone under its door and matches by
    // index. Trunk shares index 2 with Spoiler but not its name, and must keep its position.
    SceneObject& hood = child(to, "Hood", {});
    SceneObject& copyDoor = child(to, "Door", {});
    SceneObject& handle = child(copyDoor, "Handle", {});
    SceneObject& extra = child(to, "Trunk", {9.f, 9.f, 9.f});

    game::Utils::CopyTransforms(from.GetTransform(), to.GetTransform());
    EXPECT_EQ(to.GetTransform().LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(copyDoor.GetTransform().LocalPosition(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(handle.GetTransform().LocalPosition(), glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(hood.GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, 3.f));
    EXPECT_EQ(extra.GetTransform().LocalPosition(), glm::vec3(9.f)) << "no spoiler to copy from";
}

TEST_F(HelpersTest, ListAssetReadsByIndex) {
    auto& list = *world->CreateObject("List").AddComponent<Numbers>();
    list.m_Details = {4, 5};
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], 5);
}

// A heap whose size changes when the test assigns it. Collecting does not shrink it, so the
// thresholds below can be worked out from the assigned values alone.
class FakeHeap final : public MemoryBackend {
public:
    int64_t bytes = 0;
    int64_t HeapInUse() override { return bytes; }
    void Collect(int) override {}
    bool CollectIncremental(uint64_t) override { return false; }
};

TEST_F(HelpersTest, MemoryGovernorForcesAboveTheCeilingAndSlicesEveryEightMiB) {
    constexpr int64_t MiB = 1 << 20;
    FakeHeap heap;
    SetMemoryBackend(&heap);
    SetIncrementalTimeSliceNanoseconds(3'000'000);
    heap.bytes = 40 * MiB;
    world->CreateObject("Memory").AddComponent<game::GarbageMemoryManager>();
    ResetCollectionCounts();
    Frames(1);
    EXPECT_FALSE(AutomaticCollection());
    EXPECT_EQ(CollectionCountsSoFar().incremental, 1) << "no low point yet: the first point is 0";
    // The slice was set as 3,000,000 nanoseconds and is passed on as 3, so the budget is in
    // milliseconds.
    EXPECT_EQ(CollectionCountsSoFar().lastIncrementalBudget, 3u);

    heap.bytes = 30 * MiB;  // a low point: the next slice is due at 38 MiB
    ResetCollectionCounts();
    Frames(1);
    // 37 is 7 MiB above the low point of 30, one short of a slice. At 38 the growth is exactly 8
    // MiB, and that already counts.
    heap.bytes = 37 * MiB;
    Frames(1);
    EXPECT_EQ(CollectionCountsSoFar().incremental, 0);
    heap.bytes = 38 * MiB;
    Frames(1);
    EXPECT_EQ(CollectionCountsSoFar().incremental, 1);

    heap.bytes = 129 * MiB;
    ResetCollectionCounts();
    // The fake heap stays at 129 MiB, so each of the three frames forces a collection, and forcing
    // takes the place of the incremental slice.
    Frames(3);
    EXPECT_EQ(CollectionCountsSoFar().forced, 3);
    EXPECT_EQ(CollectionCountsSoFar().lastForcedGeneration, 0);
    EXPECT_EQ(CollectionCountsSoFar().incremental, 0);

    // The backend is a local of this test, so its address must be withdrawn before it goes out of
    // scope. The manager turned automatic collection off, which is a global setting and is put
    // back as well.
    SetMemoryBackend(nullptr);
    SetAutomaticCollection(true);
    EXPECT_EQ(CollectedHeapSize(), 0);
}

}  // namespace
