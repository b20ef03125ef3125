#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/ButtonHandler.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(VirtualInputRegistry, ASecondAxisUnderATakenNameIsRefused) {
    VirtualInput registry;
    LogCapture log;
    auto first = registry.CreateAxis("Horizontal");
    ASSERT_TRUE(first);
    EXPECT_EQ(registry.CreateAxis("Horizontal"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Horizontal\""));
    first->Update(0.5f);
    EXPECT_EQ(registry.GetAxis("Horizontal"), 0.5f);
}

TEST(VirtualInputRegistry, OnlyTheHolderRemovesAnAxis) {
    VirtualInput registry;
    auto mine = registry.CreateAxis("Vertical");
    ASSERT_TRUE(mine);
    mine->Update(1.f);
    ASSERT_TRUE(registry.RemoveAxis(mine));
    auto theirs = registry.CreateAxis("Vertical");  // the name is free again
    ASSERT_TRUE(theirs);
    theirs->Update(-1.f);

    EXPECT_FALSE(registry.RemoveAxis(mine));  // a stale handle removes nothing
    EXPECT_FALSE(registry.RemoveAxis(nullptr));
    EXPECT_TRUE(registry.AxisExists("Vertical"));
    EXPECT_EQ(registry.GetAxis("Vertical"), -1.f);
    mine->Update(0.3f);  // writing through a removed handle changes nothing
    EXPECT_EQ(registry.GetAxis("Vertical"), -1.f);
}

TEST(VirtualInputRegistry, UnregisteredNamesReadZeroUnlessTheDeviceFallbackIsOn) {
    VirtualInput registry;
    registry.SetAxis("Radio", 1.f);  // nothing registered: ignored
    EXPECT_EQ(registry.GetAxis("Radio"), 0.f);
    EXPECT_FALSE(registry.GetButton("Fire"));

    NamedAxes device;
    KeyStates keys;
    keys.QueuePress(KeyCode::Space);
    keys.Advance();
    device.Advance(AxisInputs{keys, Vec2(40, 0), Vec2(0)}, 0.02f);
    registry.SetDeviceFallback(&device);
    EXPECT_FLOAT_EQ(registry.GetAxis("Mouse X"), 4.f);
    EXPECT_TRUE(registry.GetButtonDown("Jump"));
    EXPECT_EQ(registry.GetAxis("Radio"), 0.f);  // a name the device lacks stays quiet
    auto pad = registry.CreateAxis("Mouse X");  // a registered axis wins over the device
    pad->Update(0.25f);
    EXPECT_EQ(registry.GetAxis("Mouse X"), 0.25f);
}

// In a window the keys and the on-screen controls share the names: a control at rest leaves
// its name to the device, and a button is held while either holds it.
TEST(VirtualInputRegistry, WithTheFallbackOnTheDeviceAndAControlShareAName) {
    VirtualInput registry;
    NamedAxes device;
    KeyStates keys;
    registry.SetDeviceFallback(&device);
    auto frame = [&](std::initializer_list<KeyCode> press, std::initializer_list<KeyCode> release) {
        for (KeyCode k : press) keys.QueuePress(k);
        for (KeyCode k : release) keys.QueueRelease(k);
        keys.Advance();
        device.Advance(AxisInputs{keys, Vec2(0), Vec2(0)}, 1.f);
        registry.Latch();
    };
    auto stick = registry.CreateAxis("Vertical");
    frame({KeyCode::W}, {});
    EXPECT_EQ(registry.GetAxis("Vertical"), 1.f);  // the stick rests: the key moves
    stick->Update(-0.5f);
    EXPECT_EQ(registry.GetAxis("Vertical"), -0.5f);  // the stick pushed: the stick moves

    auto jump = registry.CreateButton("Jump");
    struct Step {
        bool pad;                  // the on-screen button held after this step
        bool key;                  // Space held after this step
        bool held, down, up;       // what "Jump" reads then
    };
    const Step steps[] = {
        {true, false, true, true, false},    // the pad presses
        {true, true, true, false, false},    // the key joins: no second press
        {false, true, true, false, false},   // the pad lets go, the key holds
        {false, false, false, false, true},  // the key lets go: up
        {true, true, true, true, false},     // both at once: one press
        {false, false, false, false, true},  // both let go at once: one release
    };
    bool pad = false, key = false;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (s.pad != pad) s.pad ? jump->Pressed() : jump->Released();
        frame(s.key && !key ? std::initializer_list<KeyCode>{KeyCode::Space} : std::initializer_list<KeyCode>{},
              !s.key && key ? std::initializer_list<KeyCode>{KeyCode::Space} : std::initializer_list<KeyCode>{});
        pad = s.pad;
        key = s.key;
        EXPECT_EQ(registry.GetButton("Jump"), s.held);
        EXPECT_EQ(registry.GetButtonDown("Jump"), s.down);
        EXPECT_EQ(registry.GetButtonUp("Jump"), s.up);
    }
}

struct ButtonFrame {
    bool held, down, up;
    bool operator==(const ButtonFrame&) const = default;
};

// Presses "Fire" from its frame hook on chosen frames and records what it reads there.
struct Presser : Component {
    std::function<void(int frame)> act;
    std::vector<ButtonFrame>* seen = nullptr;
    int frame = 0;
    void OnFrame() override {
        auto& v = InputSystem::Of(Owner().GetWorld()).Virtual();
        seen->push_back({v.GetButton("Fire"), v.GetButtonDown("Fire"), v.GetButtonUp("Fire")});
        if (act) act(frame);
        ++frame;
    }
};

class VirtualButtonTest : public testing_support::WorldTest {
protected:
    VirtualInput& Registry() { return InputSystem::Of(*world).Virtual(); }
};

TEST_F(VirtualButtonTest, APressFromAHookIsDownForTheWholeNextFrame) {
    std::vector<ButtonFrame> seen;
    auto* p = world->CreateObject("P").AddComponent<Presser>();
    p->seen = &seen;
    p->act = [&](int frame) {
        if (frame == 0) Registry().PressButton("Fire");
        if (frame == 2) Registry().ReleaseButton("Fire");
    };
    Frames(5);
    EXPECT_EQ(seen, (std::vector<ButtonFrame>{{false, false, false},
                                              {true, true, false},
                                              {true, false, false},
                                              {false, false, true},
                                              {false, false, false}}));
}

TEST_F(VirtualButtonTest, APressFromThePointerStageIsDownInThatFrame) {
    std::vector<ButtonFrame> seen;
    auto* p = world->CreateObject("P").AddComponent<Presser>();
    p->seen = &seen;
    int frame = 0;
    InputSystem::Of(*world).pointerStage.Add([&] {
        if (frame == 1) Registry().PressButton("Fire");
        if (frame == 3) Registry().ReleaseButton("Fire");
        ++frame;
    });
    Frames(5);
    EXPECT_EQ(seen, (std::vector<ButtonFrame>{{false, false, false},
                                              {true, true, false},
                                              {true, false, false},
                                              {false, false, true},
                                              {false, false, false}}));
}

TEST_F(VirtualButtonTest, PressAndReleaseWithinOneFrameGiveDownAndUpTogether) {
    Registry().PressButton("Aim");
    Registry().ReleaseButton("Aim");
    Frames(1);
    EXPECT_FALSE(Registry().GetButton("Aim"));
    EXPECT_TRUE(Registry().GetButtonDown("Aim"));
    EXPECT_TRUE(Registry().GetButtonUp("Aim"));
    Frames(1);
    EXPECT_FALSE(Registry().GetButtonDown("Aim"));
    EXPECT_FALSE(Registry().GetButtonUp("Aim"));
}

TEST_F(VirtualButtonTest, ButtonHandlerPressesByNameAndHoldsItsAxisWhileOn) {
    SceneObject& o = world->CreateObject("Fire button");
    auto* h = o.AddComponent<ButtonHandler>();
    h->Name = "Fire";
    EXPECT_TRUE(h->CallMethod("SetDownState"));
    EXPECT_TRUE(Registry().GetButton("Fire"));
    h->SetUpState("Fire");
    EXPECT_FALSE(Registry().GetButton("Fire"));

    h->Name = "Lean";
    h->SetAxisNegativeState();
    EXPECT_EQ(Registry().GetAxis("Lean"), -1.f);
    h->SetEnabled(false);
    EXPECT_FALSE(Registry().AxisExists("Lean"));
}

// A button hidden while a finger holds it hears no release: its handler lets go of what it
// holds as it goes off, and only that.
TEST_F(VirtualButtonTest, AHandlerSwitchedOffLetsGoOfTheNamesItHolds) {
    SceneObject& o = world->CreateObject("Fly button");
    auto* h = o.AddComponent<ButtonHandler>();
    h->Name = "Fly";
    h->SetDownState();
    h->SetDownState("Aim");
    h->SetUpState("Aim");
    Registry().PressButton("Fire");  // pressed by someone else
    o.SetActive(false);
    EXPECT_FALSE(Registry().GetButton("Fly"));
    EXPECT_TRUE(Registry().GetButton("Fire"));
    o.SetActive(true);
    EXPECT_FALSE(Registry().GetButton("Fly"));
}

}  // namespace
