/*
 * Runs the touch-control host with its buttons, sticks, panels and two-finger gestures on
 * simulated fingers and checks what its getters report from frame to frame. A test adds controls
 * to the host object, makes the host, moves fingers through the world's input system and runs
 * frames; the host tracks the touches, the controls claim them, and the getters answer by input
 * key. The later tests build the controls from layouts instead, as value maps or stored JSON, and
 * expect bad input to be logged while defaults or the present controls stay in place.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "game/input/InputManager.h"
#include "game/input/touch/MobileControls.h"
#include "game/input/presets/ThirdPersonInput.h"
#include "game/input/touch/TouchButton.h"
#include "game/input/touch/TouchCameraPanel.h"
#include "game/input/touch/TouchPan.h"
#include "game/input/touch/TouchRotate.h"
#include "game/input/touch/TouchStick.h"
#include "game/input/touch/TouchZoom.h"
#include "game/runtime/QarnoSerializier.h"
#include "support/TestWorld.h"

using engine::Vec2;
using game::MobileControls;
using game::TouchStatus;

namespace {

// Screen 1920 x 1080 (the device default); touches count y from the bottom.
class MobileControlsTest : public testing_support::WorldTest {
protected:
    // One object carries the host and its controls. A test that rebuilds the world must set
    // hostObject and host back to null, or these helpers would hand out objects of the old world.
    engine::SceneObject& HostObject() {
        if (!hostObject) hostObject = &world->CreateObject(MobileControls::ObjectName);
        return *hostObject;
    }
    // Controls first: the host initialises the ones present when it is made.
    template <class T>
    T* Add(std::string key0, std::string key1 = "") {
        T* c = HostObject().AddComponent<T>();
        c->InputKey0 = std::move(key0);
        c->InputKey1 = std::move(key1);
        return c;
    }
    MobileControls& Host() {
        if (!host) host = HostObject().AddComponent<MobileControls>();
        return *host;
    }
    engine::InputSystem& In() { return engine::InputSystem::Of(*world); }
    // A whole-screen "Jump" button that switches the character's inputs off while held, with
    // the host; pressed by finger 0 for a frame.
    game::Button& PressCharacterButton() {
        auto* b = Add<game::Button>("Jump");
        // Sizes are fractions of the screen, so {1, 1} covers it and the touch at (10, 10) is a
        // press.
        b->Size = {1, 1};
        b->DisableInputGroup = int(game::InputGroup::Character);
        Host();
        In().BeginTouch(0, {10, 10});
        Frames(1);
        return *b;
    }

    engine::SceneObject* hostObject = nullptr;
    MobileControls* host = nullptr;
};

// A finger is down, yet with no control to claim it the getters stay at false or zero and the
// lookup by key answers false.
TEST_F(MobileControlsTest, WithoutControlsEveryGetterAnswersNothing) {
    MobileControls& h = Host();
    In().BeginTouch(0, {100, 100});
    Frames(1);
    EXPECT_FALSE(h.GetButton("Fire"));
    EXPECT_FALSE(h.GetButtonDown("Fire"));
    EXPECT_FALSE(h.GetButtonUp("Fire"));
    EXPECT_EQ(h.GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(h.GetZoom("Zoom"), 0.f);
    EXPECT_EQ(h.GetRotation("Rotate"), 0.f);
    EXPECT_EQ(h.GetPan("Pan"), Vec2(0.f));
    game::BaseControl* found = nullptr;
    EXPECT_FALSE(h.TryGetControl("Fire", found));
}

TEST_F(MobileControlsTest, TrackedTouchesFollowTheFingersAndEndOneFrameAfterVanishing) {
    MobileControls& h = Host();
    const game::SimTouch& t = h.touchProcessor->touches[0];
    In().BeginTouch(0, {10, 10});
    Frames(1);
    EXPECT_EQ(t.Status, TouchStatus::Start);
    In().MoveTouch(0, {10.4f, 10});  // within the move threshold
    Frames(1);
    EXPECT_EQ(t.Status, TouchStatus::Stationary);
    In().MoveTouch(0, {10.8f, 10});  // 0.8 from where it last counted as moving
    Frames(1);
    EXPECT_EQ(t.Status, TouchStatus::Moving);
    EXPECT_NEAR(t.DeltaPosition.x, 0.8f, 1e-4f);
    EXPECT_EQ(h.touchProcessor->GetActiveTouchCount(), 1);
    In().EndTouch(0);
    Frames(1);
    EXPECT_EQ(t.Status, TouchStatus::End);
    Frames(1);
    EXPECT_EQ(t.Status, TouchStatus::Invalid);
    EXPECT_EQ(h.touchProcessor->GetActiveTouchCount(), 0);
}

// Control positions count y from the top while touches count it from the bottom: a touch at y 1000
// is 80 px below the top of 1080 and hits the button, one at y 100 is 980 px down and misses. Down
// and up are each reported for one frame, held for the frames in between.
TEST_F(MobileControlsTest, AButtonGoesDownIsHeldAndGoesUpForAFrameEach) {
    auto* b = Add<game::Button>("Fire");
    b->Position = {0, 0};
    b->Size = {0.5f, 0.5f};  // the top-left quarter
    MobileControls& h = Host();
    EXPECT_EQ(b->Side, game::ControlSide::Arbitrary);

    In().BeginTouch(0, {100, 1000});
    Frames(1);
    EXPECT_TRUE(h.GetButton("Fire"));
    EXPECT_TRUE(h.GetButtonDown("Fire"));
    Frames(1);
    EXPECT_TRUE(h.GetButton("Fire"));
    EXPECT_FALSE(h.GetButtonDown("Fire"));
    In().EndTouch(0);
    Frames(1);
    EXPECT_FALSE(h.GetButton("Fire"));
    EXPECT_TRUE(h.GetButtonUp("Fire"));
    Frames(1);
    EXPECT_FALSE(h.GetButtonUp("Fire"));

    In().BeginTouch(1, {100, 100});  // outside: the bottom-left quarter
    Frames(1);
    EXPECT_FALSE(h.GetButton("Fire"));
}

// HoldTimeout is 0.3 s by default and 30 frames take 0.5 s, so the press has run out before the
// finger lifts, and the lift is not reported as the button going up.
TEST_F(MobileControlsTest, AButtonHeldPastItsTimeoutEndsWithoutGoingUp) {
    auto* b = Add<game::Button>("Fire");
    b->Size = {1, 1};
    MobileControls& h = Host();
    In().BeginTouch(0, {100, 100});
    Frames(30);  // half a second
    In().EndTouch(0);
    Frames(1);
    EXPECT_FALSE(h.GetButtonUp("Fire"));
    EXPECT_FALSE(h.GetButton("Fire"));
}

// In squared pixels the limit is 10: a drag of 3 gives 9 and the button stays held, a drag of 4
// gives 16 and it is let go although the finger is still down.
TEST_F(MobileControlsTest, ADragOfMoreThanTheRootOfTenPixelsReleasesAButtonThatInvalidatesOnDrag) {
    for (float drag : {3.f, 4.f}) {
        // Each distance gets a fresh world, and the cached pointers are cleared because their
        // objects belonged to the old one.
        testing_support::WorldTest::TearDown();
        testing_support::WorldTest::SetUp();
        hostObject = nullptr;
        host = nullptr;
        auto* b = Add<game::Button>("Fire");
        b->Size = {1, 1};
        b->InvalidateOnDrag = true;
        MobileControls& h = Host();
        In().BeginTouch(0, {500, 500});
        Frames(1);
        In().MoveTouch(0, {500 + drag, 500});
        Frames(1);
        Frames(1);
        EXPECT_EQ(h.GetButton("Fire"), drag == 3.f) << drag;
        if (drag == 4.f) {
            EXPECT_EQ(b->State, game::Button::ButtonState::None);
        }
    }
}

// Fire belongs to the Character group and Move does not, so Fire goes off while Move stays on. The
// lift undoes the switch within one frame.
TEST_F(MobileControlsTest, AHeldButtonSwitchesItsInputGroupOffUntilReleased) {
    engine::SceneObject& o = world->CreateObject(game::InputManager::ObjectName);
    o.AddComponent<game::ThirdPersonInput>();
    auto* manager = o.AddComponent<game::InputManager>();
    PressCharacterButton();
    EXPECT_FALSE(manager->GetInput(game::InputType::Fire)->Enabled);
    EXPECT_TRUE(manager->GetInput(game::InputType::Move)->Enabled);
    In().EndTouch(0);
    Frames(1);
    EXPECT_TRUE(manager->GetInput(game::InputType::Fire)->Enabled);
}

// However a button's press ends (its finger lifts, a drag releases it, a toggle's finger
// lifts), its input group comes back on then, and a button that holds no press leaves the
// groups to their other owners.
TEST_F(MobileControlsTest, AButtonsInputGroupComesBackOnWhenItsOwnPressEnds) {
    struct Case {
        const char* what;
        bool toggle, invalidateOnDrag;
    };
    const Case cases[] = {{"plain", false, false}, {"released by a drag", false, true}, {"toggle", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::WorldTest::TearDown();
        testing_support::WorldTest::SetUp();
        hostObject = nullptr;
        host = nullptr;
        engine::SceneObject& o = world->CreateObject(game::InputManager::ObjectName);
        o.AddComponent<game::ThirdPersonInput>();
        auto* manager = o.AddComponent<game::InputManager>();
        auto* b = Add<game::Button>("Jump");
        b->Size = {0.5f, 1};  // the left half
        b->Toggle = c.toggle;
        b->InvalidateOnDrag = c.invalidateOnDrag;
        b->DisableInputGroup = int(game::InputGroup::Character);
        Host();
        const auto characterOn = [&] { return manager->GetInput(game::InputType::Fire)->Enabled; };

        // At x 1500 it lies outside the button's left half, so it is not this button's finger.
        // Although still down, it must not keep the group off once finger 0 has gone.
        In().BeginTouch(1, {1500, 500});  // a finger held on the right half throughout
        In().BeginTouch(0, {100, 500});
        Frames(1);
        EXPECT_FALSE(characterOn());
        if (c.invalidateOnDrag) {
            // A drag of 60 px is far past the limit, so the press ends with the finger still down,
            // and the group has to come back in that same frame.
            In().MoveTouch(0, {160, 500});
            Frames(1);
            EXPECT_FALSE(b->pressed);
            EXPECT_TRUE(characterOn()) << "the drag ended the press";
        }
        In().EndTouch(0);
        Frames(2);
        EXPECT_TRUE(characterOn());
        // A toggle stays pressed after its finger lifts, yet its group is already back on: the
        // group follows the finger's hold, not the pressed state.
        EXPECT_EQ(b->pressed, c.toggle);

        // Another owner switches the group off while the button is idle: it stays off.
        manager->EnableInputGroup(game::InputGroup::Character, false);
        In().EndTouch(1);
        Frames(3);
        EXPECT_FALSE(characterOn());
        manager->EnableInputGroup(game::InputGroup::Character, true);
    }
}

// A press and release in a world without an InputManager: the button has to pass over its group
// switch rather than bring a manager into being, so both the search through the world and the
// registered instance stay null.
TEST_F(MobileControlsTest, AButtonWithAnInputGroupMakesNoInputManager) {
    PressCharacterButton();
    In().EndTouch(0);
    Frames(3);
    EXPECT_EQ(world->FindObjectOfType<game::InputManager>(true), nullptr);
    EXPECT_EQ(game::InputManager::Registered(), nullptr);
}

// Each control takes the finger that lands on its own side, whatever the finger's number, so the
// stick ends up with finger 1 and the panel with finger 0. TouchIndex holds that number, and -1
// once the control has let go.
TEST_F(MobileControlsTest, StickAndCameraPanelClaimTheirSideOfTheScreen) {
    auto* stick = Add<game::Stick>("MoveX", "MoveY");
    stick->Side = game::ControlSide::Left;
    auto* look = Add<game::CameraPanel>("LookX", "LookY");
    look->Side = game::ControlSide::Right;
    MobileControls& h = Host();

    In().BeginTouch(0, {1500, 500});  // right half: the look panel's
    In().BeginTouch(1, {300, 500});   // left half: the stick's
    Frames(1);
    EXPECT_EQ(look->TouchIndex, 0);
    EXPECT_EQ(stick->TouchIndex, 1);

    // The stick: range 160/2 - 32/2 = 64; the offset times its own length over the range.
    In().MoveTouch(1, {300 + 32, 500});
    In().MoveTouch(0, {1510, 500});
    Frames(1);
    // 32 px is half the range of 64, and multiplying by the offset's own length squares that: 0.5
    // x 0.5 = 0.25. Small movements thus come out finer than in straight proportion.
    EXPECT_NEAR(h.GetAxis("MoveX"), 32.f * 32.f / 64.f / 64.f, 1e-5f);
    EXPECT_EQ(h.GetAxis("MoveY"), 0.f);
    // The look panel: this frame's movement 10 x 0.5, through its (10, 0.5) filter.
    const float weights = 1 + 0.5f + 0.25f + 0.125f + 0.0625f + 0.03125f + 0.015625f + 0.0078125f + 0.00390625f;
    // The weights halve from 1 down to 1/256 and add up to 1.99609375. This frame's 5 is the one
    // sample that is not zero, so the result is about 2.505: the sum of weights counts in full
    // even while the older samples are empty.
    EXPECT_NEAR(h.GetAxis("LookX"), 5.f / weights, 1e-5f);

    In().MoveTouch(1, {300 + 200, 500 - 200});  // far out: saturates
    Frames(1);
    EXPECT_FLOAT_EQ(h.GetAxis("MoveX"), 1.f);
    EXPECT_FLOAT_EQ(h.GetAxis("MoveY"), -1.f);

    In().EndTouch(1);
    Frames(2);
    EXPECT_EQ(h.GetAxis("MoveX"), 0.f);
    EXPECT_EQ(stick->TouchIndex, -1);
}

// Ring and thumb of equal size leave a range of 32 / 2 - 32 / 2 = 0, by which the 40 px offset
// must not be divided. A NaN would fail this comparison too, as it equals nothing.
TEST_F(MobileControlsTest, ASameSizedRingAndThumbGiveNoStickValueRatherThanNaN) {
    auto* stick = Add<game::Stick>("MoveX", "MoveY");
    stick->CircleSize = stick->HitSize = 32;
    MobileControls& h = Host();
    In().BeginTouch(0, {300, 500});
    Frames(1);
    In().MoveTouch(0, {340, 500});
    Frames(1);
    EXPECT_EQ(h.GetAxis("MoveX"), 0.f);
}

// A pan needs two fingers and four frames of movement before GetPan answers, and the answer is the
// place of finger 0, 500 + 4 x 10 = 540, not the midpoint. While isPanning is set GetZoom answers
// 0, although the zoom control goes on working out its own delta from a finger distance that grows
// by 2 px a frame. Lifting both fingers ends the pan and clears the flag.
TEST_F(MobileControlsTest, APanIsReportedAfterFourMovingFramesAndSilencesTheZoom) {
    auto* pan = Add<game::Pan>("Pan");
    pan->Size = {1, 1};
    auto* zoom = Add<game::Zoom>("Zoom");
    zoom->Size = {1, 1};
    MobileControls& h = Host();

    In().BeginTouch(0, {500, 500});
    In().BeginTouch(1, {700, 500});
    Frames(1);
    EXPECT_EQ(pan->TouchIndex, 0);
    EXPECT_EQ(pan->TouchIndexAux, 1);
    EXPECT_TRUE(zoom->Active);
    // Both fingers move the same way, and a little apart, so the zoom has something to say.
    for (int frame = 1; frame <= 4; ++frame) {
        In().MoveTouch(0, {500.f + 10 * frame, 500});
        In().MoveTouch(1, {700.f + 12 * frame, 500});
        Frames(1);
        const Vec2 panned = h.GetPan("Pan");
        if (frame < 4) {
            EXPECT_EQ(panned, Vec2(0.f)) << frame;
            EXPECT_FALSE(h.isPanning);
        } else {
            EXPECT_EQ(panned, Vec2(540, 500));
            EXPECT_TRUE(h.isPanning);
        }
    }
    EXPECT_NE(zoom->ZoomDelta, 0.f);
    EXPECT_EQ(h.GetZoom("Zoom"), 0.f);  // while the pan is reported
    In().EndTouch(0);
    In().EndTouch(1);
    Frames(1);
    EXPECT_EQ(h.GetPan("Pan"), Vec2(0.f));
    EXPECT_FALSE(h.isPanning);
}

TEST_F(MobileControlsTest, PinchAndTwistReportTheChangeBetweenTwoFingers) {
    auto* zoom = Add<game::Zoom>("Zoom");
    zoom->Size = {1, 1};
    auto* rotate = Add<game::Rotate>("Rotate");
    rotate->Size = {1, 1};
    MobileControls& h = Host();
    In().BeginTouch(0, {500, 500});
    In().BeginTouch(1, {700, 500});
    Frames(1);
    // The first frame with two fingers records their distance and reports 0, as there is no
    // earlier distance to compare it with.
    EXPECT_EQ(zoom->lastDistance, 200.f);
    EXPECT_EQ(h.GetZoom("Zoom"), 0.f);

    // Fingers apart to 260: the smoothed distance moves 10/60 of the way.
    In().MoveTouch(1, {760, 500});
    Frames(1);
    const float smoothed = 200 + 60 * (10.f / 60.f);
    // The smoothed distance is 200 + 60 / 6 = 210, and the zoom is old minus new times 0.01, so
    // (200 - 210) x 0.01 = -0.1: spreading the fingers gives a negative value.
    EXPECT_NEAR(h.GetZoom("Zoom"), (200 - smoothed) * 0.01f, 1e-5f);

    // A quarter turn of the line between the fingers, across the arc tangent's seam.
    In().MoveTouch(0, {500, 500});
    In().MoveTouch(1, {500, 260});
    Frames(1);
    // The line from finger 0 to finger 1 swings from pointing right to pointing down, a change of
    // -pi/2, which the factor 20 turns into about -31.4.
    EXPECT_NEAR(h.GetRotation("Rotate"), -std::numbers::pi_v<float> / 2 * 20, 1e-3f);
    // This place and the next lie just above and just below the direction pointing left, where the
    // arc tangent jumps from pi to -pi. Unwrapped, the change would be nearly 2 pi in size, or
    // about 125.7 after the factor 20.
    In().MoveTouch(1, {260, 500.001f});
    Frames(1);
    In().MoveTouch(1, {260, 499.999f});
    Frames(1);
    EXPECT_NEAR(h.GetRotation("Rotate"), 0.f, 1e-2f);  // wrapped, not a full turn

    In().EndTouch(1);
    Frames(1);
    EXPECT_FALSE(zoom->Active);
    EXPECT_EQ(h.GetZoom("Zoom"), 0.f);
}

// Deserialize replaces the present controls, so "Old" goes. Type picks the kind: 1 makes a stick,
// 3 a button and 42 nothing, so three entries give two controls. The text given as HoldTimeout is
// logged and the default 0.3 stays, while the button's other settings are still read. A rebuilt
// control must also be given the host's touchProcessor, through which the fingers are tracked.
TEST_F(MobileControlsTest, ALayoutRebuildsTheControlsAndRoundTrips) {
    Add<game::Stick>("Old");
    MobileControls& h = Host();
    game::ControlValues stick{{"Type", game::BoxValue(int32_t(1))},
                              {"InputKey0", game::BoxValue(std::string("MoveX"))},
                              {"CircleSize", game::BoxValue(200.f)},
                              {"Side", game::BoxValue(int32_t(1))}};
    game::ControlValues button{{"Type", game::BoxValue(int32_t(3))},
                               {"InputKey0", game::BoxValue(std::string("Fire"))},
                               {"Toggle", game::BoxValue(true)},
                               {"HoldTimeout", game::BoxValue(std::string("not a number"))}};
    game::ControlValues unknown{{"Type", game::BoxValue(int32_t(42))}};
    const std::map<std::string, game::ControlValues> layout{{"10", unknown}, {"2", button}, {"0", stick}};
    engine::LogCapture log;
    h.Deserialize(layout);
    EXPECT_TRUE(log.Contains("HoldTimeout"));

    ASSERT_EQ(h.GetControls().size(), 2u);
    auto* s = dynamic_cast<game::Stick*>(h.GetControls()[0]);
    auto* b = dynamic_cast<game::Button*>(h.GetControls()[1]);
    ASSERT_TRUE(s && b);
    EXPECT_EQ(s->CircleSize, 200.f);
    EXPECT_EQ(s->Side, game::ControlSide::Right);
    EXPECT_TRUE(b->Toggle);
    EXPECT_EQ(b->HoldTimeout, 0.3f);
    EXPECT_EQ(b->touchProcessor, h.touchProcessor.get());

    // Written with the save format and read back through the layout folder.
    testing_support::WriteFile(contentDir, "Resources/Config/MobileLayouts/RTSLayout.json",
                               game::QarnoSerializier::JSONSerialize(h.Serialize()));
    // An empty layout clears the list, so what LoadLayout brings back next can have come from the
    // file alone.
    h.Deserialize({});
    EXPECT_TRUE(h.GetControls().empty());
    h.LoadLayout(MobileControls::Layout::RTS);
    ASSERT_EQ(h.GetControls().size(), 2u);
    EXPECT_EQ(h.GetControls()[0]->InputKey0, "MoveX");
    EXPECT_EQ(h.GetControls()[1]->InputKey0, "Fire");

    h.LoadLayout(MobileControls::Layout::Orbit);  // no such file: nothing changes
    EXPECT_EQ(h.GetControls().size(), 2u);
    // A text that does not parse is treated like the absent file above: the two controls stay.
    testing_support::WriteFile(contentDir, "Resources/Config/MobileLayouts/FPSLayout.json", "{ broken");
    h.LoadLayout(MobileControls::Layout::FPS);
    EXPECT_EQ(h.GetControls().size(), 2u);
}

// A layout with one control of each kind and every setting off its default, as the host wrote
// it before the controls named their settings once: read and written again, it is the same text.
TEST_F(MobileControlsTest, AStoredLayoutWritesBackTheSameText) {
    // The check at the end compares the whole text, so it pins the order of the keys, the type tag
    // beside each value and the digits of a float (0.05 must come back as 0.05). Entries "0" to
    // "5" hold types 1 to 6 in that order: stick, camera panel, button, zoom, rotate, pan.
    // Renaming a stored setting, or adding one to a control, changes the text and fails the test.
    const std::string stored =
        R"({"0":{"CircleSize":{"$content":180.0,"$type":"System.Single"},"HideGUI":{"$content":false,"$type":"System.Boolean"},)"
        R"("HitSize":{"$content":40.0,"$type":"System.Single"},"InputGroup":{"$content":1,"$type":"System.Int32"},)"
        R"("InputKey0":{"$content":"Horizontal","$type":"System.String"},"InputKey1":{"$content":"Vertical","$type":"System.String"},)"
        R"("MoveControlsCircle":{"$content":"StickRing","$type":"System.String"},"MoveControlsHit":{"$content":"StickKnob","$type":"System.String"},)"
        R"("PositionX":{"$content":0.05,"$type":"System.Single"},"PositionY":{"$content":0.6,"$type":"System.Single"},)"
        R"("PreserveTextureRatio":{"$content":true,"$type":"System.Boolean"},"Priority":{"$content":1,"$type":"System.Int32"},)"
        R"("Sensitivity":{"$content":0.8,"$type":"System.Single"},"Side":{"$content":0,"$type":"System.Int32"},)"
        R"("SizeX":{"$content":0.3,"$type":"System.Single"},"SizeY":{"$content":0.35,"$type":"System.Single"},)"
        R"("TouchIndex":{"$content":-1,"$type":"System.Int32"},"TouchIndexAux":{"$content":-1,"$type":"System.Int32"},)"
        R"("Type":{"$content":1,"$type":"System.Int32"}},"1":{"HideGUI":{"$content":true,"$type":"System.Boolean"},)"
        R"("InputGroup":{"$content":3,"$type":"System.Int32"},"InputKey0":{"$content":"Mouse X","$type":"System.String"},)"
        R"("InputKey1":{"$content":"Mouse Y","$type":"System.String"},"PositionX":{"$content":0.5,"$type":"System.Single"},)"
        R"("PositionY":{"$content":0.0,"$type":"System.Single"},"PreserveTextureRatio":{"$content":false,"$type":"System.Boolean"},)"
        R"("Priority":{"$content":1,"$type":"System.Int32"},"SensitivityX":{"$content":0.25,"$type":"System.Single"},)"
        R"("SensitivityY":{"$content":0.75,"$type":"System.Single"},"Side":{"$content":1,"$type":"System.Int32"},)"
        R"("SizeX":{"$content":0.5,"$type":"System.Single"},"SizeY":{"$content":1.0,"$type":"System.Single"},)"
        R"("TouchIndex":{"$content":-1,"$type":"System.Int32"},"TouchIndexAux":{"$content":-1,"$type":"System.Int32"},)"
        R"("Type":{"$content":2,"$type":"System.Int32"}},"2":{"HideGUI":{"$content":false,"$type":"System.Boolean"},)"
        R"("HoldDrag":{"$content":true,"$type":"System.Boolean"},"HoldTimeout":{"$content":0.5,"$type":"System.Single"},)"
        R"("InputGroup":{"$content":3,"$type":"System.Int32"},"InputKey0":{"$content":"Jump","$type":"System.String"},)"
        R"("InputKey1":{"$content":"","$type":"System.String"},"InvalidateOnDrag":{"$content":true,"$type":"System.Boolean"},)"
        R"("PositionX":{"$content":0.85,"$type":"System.Single"},"PositionY":{"$content":0.7,"$type":"System.Single"},)"
        R"("PreserveTextureRatio":{"$content":true,"$type":"System.Boolean"},"Priority":{"$content":3,"$type":"System.Int32"},)"
        R"("Side":{"$content":2,"$type":"System.Int32"},"SizeX":{"$content":0.1,"$type":"System.Single"},)"
        R"("SizeY":{"$content":0.15,"$type":"System.Single"},"TextureDefault":{"$content":"JumpUp","$type":"System.String"},)"
        R"("TexturePressed":{"$content":"JumpDown","$type":"System.String"},"Toggle":{"$content":true,"$type":"System.Boolean"},)"
        R"("TouchIndex":{"$content":-1,"$type":"System.Int32"},"TouchIndexAux":{"$content":-1,"$type":"System.Int32"},)"
        R"("Type":{"$content":3,"$type":"System.Int32"}},"3":{"HideGUI":{"$content":false,"$type":"System.Boolean"},)"
        R"("InputGroup":{"$content":3,"$type":"System.Int32"},"InputKey0":{"$content":"Zoom","$type":"System.String"},)"
        R"("InputKey1":{"$content":"","$type":"System.String"},"PositionX":{"$content":0.0,"$type":"System.Single"},)"
        R"("PositionY":{"$content":0.0,"$type":"System.Single"},"PreserveTextureRatio":{"$content":true,"$type":"System.Boolean"},)"
        R"("Priority":{"$content":2,"$type":"System.Int32"},"ReverseZoom":{"$content":true,"$type":"System.Boolean"},)"
        R"("Sensitivity":{"$content":2.5,"$type":"System.Single"},"Side":{"$content":2,"$type":"System.Int32"},)"
        R"("SizeX":{"$content":1.0,"$type":"System.Single"},"SizeY":{"$content":1.0,"$type":"System.Single"},)"
        R"("TouchIndex":{"$content":-1,"$type":"System.Int32"},"TouchIndexAux":{"$content":-1,"$type":"System.Int32"},)"
        R"("Type":{"$content":4,"$type":"System.Int32"}},"4":{"HideGUI":{"$content":false,"$type":"System.Boolean"},)"
        R"("InputGroup":{"$content":3,"$type":"System.Int32"},"InputKey0":{"$content":"Rotate","$type":"System.String"},)"
        R"("InputKey1":{"$content":"","$type":"System.String"},"PositionX":{"$content":0.0,"$type":"System.Single"},)"
        R"("PositionY":{"$content":0.0,"$type":"System.Single"},"PreserveTextureRatio":{"$content":true,"$type":"System.Boolean"},)"
        R"("Priority":{"$content":2,"$type":"System.Int32"},"Sensitivity":{"$content":1.5,"$type":"System.Single"},)"
        R"("Side":{"$content":2,"$type":"System.Int32"},"SizeX":{"$content":1.0,"$type":"System.Single"},)"
        R"("SizeY":{"$content":1.0,"$type":"System.Single"},"TouchIndex":{"$content":-1,"$type":"System.Int32"},)"
        R"("TouchIndexAux":{"$content":-1,"$type":"System.Int32"},"Type":{"$content":5,"$type":"System.Int32"}},)"
        R"("5":{"DoublePan":{"$content":false,"$type":"System.Boolean"},"HideGUI":{"$content":false,"$type":"System.Boolean"},)"
        R"("InputGroup":{"$content":0,"$type":"System.Int32"},"InputKey0":{"$content":"Pan","$type":"System.String"},)"
        R"("InputKey1":{"$content":"","$type":"System.String"},"PositionX":{"$content":0.25,"$type":"System.Single"},)"
        R"("PositionY":{"$content":0.25,"$type":"System.Single"},"PreserveTextureRatio":{"$content":true,"$type":"System.Boolean"},)"
        R"("Priority":{"$content":2,"$type":"System.Int32"},"Sensitivity":{"$content":0.5,"$type":"System.Single"},)"
        R"("Side":{"$content":2,"$type":"System.Int32"},"SizeX":{"$content":0.5,"$type":"System.Single"},)"
        R"("SizeY":{"$content":0.5,"$type":"System.Single"},"TouchIndex":{"$content":-1,"$type":"System.Int32"},)"
        R"("TouchIndexAux":{"$content":-1,"$type":"System.Int32"},"Type":{"$content":6,"$type":"System.Int32"}},)"
        R"("$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]"})";
    testing_support::WriteFile(contentDir, "Resources/Config/MobileLayouts/ThirdPersonLayout.json", stored);
    MobileControls& h = Host();
    engine::LogCapture log;
    h.LoadLayout(MobileControls::Layout::ThirdPerson);
    // A value that could not be read would be logged and leave its default, so an empty log is the
    // first sign that the entries were understood.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(h.GetControls().size(), 6u);
    const auto* stick = dynamic_cast<const game::Stick*>(h.GetControls()[0]);
    const auto* look = dynamic_cast<const game::CameraPanel*>(h.GetControls()[1]);
    const auto* jump = dynamic_cast<const game::Button*>(h.GetControls()[2]);
    const auto* zoom = dynamic_cast<const game::Zoom*>(h.GetControls()[3]);
    const auto* rotate = dynamic_cast<const game::Rotate*>(h.GetControls()[4]);
    const auto* pan = dynamic_cast<const game::Pan*>(h.GetControls()[5]);
    ASSERT_TRUE(stick && look && jump && zoom && rotate && pan);
    EXPECT_EQ(stick->Position, Vec2(0.05f, 0.6f));
    EXPECT_EQ(stick->CircleSize, 180.f);
    EXPECT_EQ(stick->MoveControlsHit, "StickKnob");
    // The layout stores this field under the shorter key "InputGroup".
    EXPECT_EQ(stick->DisableInputGroup, 1);
    EXPECT_EQ(look->Sensitivity, Vec2(0.25f, 0.75f));
    EXPECT_EQ(look->Side, game::ControlSide::Right);
    EXPECT_TRUE(look->HideGUI);
    EXPECT_FALSE(look->PreserveTextureRatio);
    EXPECT_EQ(jump->HoldTimeout, 0.5f);
    EXPECT_EQ(jump->TexturePressed, "JumpDown");
    EXPECT_TRUE(jump->Toggle && jump->HoldDrag && jump->InvalidateOnDrag);
    EXPECT_EQ(jump->Priority, 3);
    EXPECT_TRUE(zoom->ReverseZoom);
    EXPECT_EQ(zoom->Sensitivity, 2.5f);
    EXPECT_EQ(rotate->Sensitivity, 1.5f);
    EXPECT_FALSE(pan->DoublePan);
    EXPECT_EQ(pan->DisableInputGroup, 0);
    EXPECT_EQ(game::QarnoSerializier::JSONSerialize(h.Serialize()), stored);
}

// Each round replaces the stick of the round before. The bad value alone is dropped, with an error
// that names its key: CircleSize keeps its default of 160 while SizeX from the same entry is still
// taken.
TEST_F(MobileControlsTest, ANumberThatIsNotFiniteKeepsTheDefault) {
    // A ring size that is not a number would give the stick's axes no number either.
    struct Case {
        const char* what;
        game::ObjectValue value;
    };
    // 1e300 is finite as a double and overflows a float, so testing the stored double alone for
    // being finite would let it through.
    const Case cases[] = {
        {"not a number", game::BoxValue(std::numeric_limits<float>::quiet_NaN())},
        {"infinity", game::BoxValue(std::numeric_limits<float>::infinity())},
        {"minus infinity", game::BoxValue(-std::numeric_limits<float>::infinity())},
        {"beyond a float", game::BoxValue(1e300)},
    };
    MobileControls& h = Host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        h.Deserialize({{"0", {{"Type", game::BoxValue(int32_t(1))},
                              {"InputKey0", game::BoxValue(std::string("MoveX"))},
                              {"CircleSize", c.value},
                              {"SizeX", game::BoxValue(0.5f)}}}});
        ASSERT_EQ(h.GetControls().size(), 1u);
        const auto* stick = dynamic_cast<const game::Stick*>(h.GetControls()[0]);
        ASSERT_TRUE(stick);
        EXPECT_EQ(stick->CircleSize, 160.f);
        EXPECT_EQ(stick->Size.x, 0.5f) << "the rest of the entry holds";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"CircleSize\" cannot be read"));
    }
    // The last round's stick goes on to a real drag. With the default range of 160 / 2 - 32 / 2 =
    // 64, 30 px gives 30 x 30 / 64 / 64, about 0.22; an infinite ring would give 0 or NaN and fail
    // the checks for a value strictly between 0 and 1.
    In().BeginTouch(0, {400, 300});
    Frames(1);
    In().MoveTouch(0, {430, 300});
    Frames(1);
    EXPECT_GT(h.GetAxis("MoveX"), 0.f);
    EXPECT_LT(h.GetAxis("MoveX"), 1.f);
}

// Finger indexes in a layout are outside input: one outside the tracked fingers is logged and
// the control keeps its own, so fingers on the screen find no missing touch.
TEST_F(MobileControlsTest, AFingerIndexOutsideTheTrackedFingersKeepsTheControlsOwn) {
    struct Case {
        const char* key;
        int32_t value;
    };
    // The tracked fingers are 0 and 1, so 2 is the first index too high. -2 is the first too low,
    // because -1 is the value for no finger. 1 << 30 would reach far past the list of touches.
    const Case cases[] = {{"TouchIndex", 5}, {"TouchIndex", -2}, {"TouchIndexAux", 2}, {"TouchIndexAux", 1 << 30}};
    MobileControls& h = Host();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        engine::LogCapture log;
        h.Deserialize({{"0", {{"Type", game::BoxValue(int32_t(6))},
                              {"InputKey0", game::BoxValue(std::string("Pan"))},
                              {"SizeX", game::BoxValue(1.f)},
                              {"SizeY", game::BoxValue(1.f)},
                              {c.key, game::BoxValue(c.value)}}}});
        ASSERT_EQ(h.GetControls().size(), 1u);
        const game::BaseControl* pan = h.GetControls()[0];
        EXPECT_EQ(pan->TouchIndex, -1);
        EXPECT_EQ(pan->TouchIndexAux, -1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.key));
        // Fingers now land on the control, move and lift, which is where a bad index would be used
        // to look up a touch. The two frames at the end let the touches run out before the next
        // round.
        In().BeginTouch(0, {400, 300});
        In().BeginTouch(1, {600, 300});
        Frames(1);
        In().MoveTouch(0, {450, 300});
        In().MoveTouch(1, {650, 300});
        Frames(1);
        In().EndTouch(0);
        In().EndTouch(1);
        Frames(2);
    }
}

// A layout text that is not a map of controls is damaged: it is logged and the controls stay.
TEST_F(MobileControlsTest, ALayoutOfTheWrongShapeLeavesTheControlsAsTheyAre) {
    Add<game::Stick>("MoveX");
    Add<game::Button>("Fire");
    MobileControls& h = Host();
    // These texts parse, so a check for broken JSON would not stop them, yet none is a map of
    // controls. The empty list matters most: taken for an empty layout it would clear the two
    // controls, as Deserialize({}) does.
    const char* texts[] = {"[1, 2]", "[]", "42", "\"text\"", "true",
                           R"({"$content":5,"$type":"System.Int32"})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        testing_support::WriteFile(contentDir, "Resources/Config/MobileLayouts/FPSLayout.json", text);
        engine::LogCapture log;
        h.LoadLayout(MobileControls::Layout::FPS);
        EXPECT_EQ(h.GetControls().size(), 2u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FPSLayout"));
    }
}

// The list of controls a caller holds stays whole while it asks the host for input inside its
// walk (a getter once refilled the storage the list viewed).
TEST_F(MobileControlsTest, TheControlsListOutlivesTheGettersAskedDuringItsWalk) {
    Add<game::Stick>("MoveX", "MoveY");
    MobileControls& h = Host();
    // Taken before the eight buttons are added, so the host's own list is out of date when the
    // walk below starts and the getters are asked in the middle of it. The list held here must
    // keep its single entry throughout, while a new GetControls afterwards counts 1 + 8 = 9.
    const auto controls = h.GetControls();
    ASSERT_EQ(controls.size(), 1u);
    game::BaseControl* first = controls[0];
    for (int i = 0; i < 8; ++i) HostObject().AddComponent<game::Button>()->InputKey0 = "B" + std::to_string(i);
    for (game::BaseControl* c : controls) {
        EXPECT_FALSE(h.GetButton("B7"));
        EXPECT_EQ(h.GetAxis("MoveY"), 0.f);
        EXPECT_EQ(c, first);
    }
    EXPECT_EQ(h.GetControls().size(), 9u);
}

}  // namespace
