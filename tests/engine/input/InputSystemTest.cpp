/*
 * Feeds scripted key, mouse, touch and text events to the input system and checks what the static
 * readers report after each frame. Events wait in a queue until a frame runs, so a test queues
 * first, steps the world, then reads. One-frame states such as down, up, ended and typed text are
 * gone after a further step, which makes the number of frames between calls part of each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class InputTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        input = &InputSystem::Of(*world);
    }
    void Frame() { world->Frame(kDt); }
    // Fixed, so ramps and touch times can be worked out by hand.
    static constexpr float kDt = 0.02f;
    InputSystem* input = nullptr;
};

struct KeyFrame {
    bool held, down, up;
};

TEST_F(InputTest, KeysScriptedFrameByFrame) {
    std::vector<KeyFrame> seen;
    auto record = [&] {
        seen.push_back({Input::GetKey(KeyCode::P), Input::GetKeyDown(KeyCode::P), Input::GetKeyUp(KeyCode::P)});
    };
    input->PressKey(KeyCode::P);
    // The comma runs the frame before the recording, so the reading includes the events queued
    // above.
    Frame(), record();
    Frame(), record();
    input->ReleaseKey(KeyCode::P);
    Frame(), record();
    Frame(), record();
    // A tap inside one frame: down and up together, not held afterwards.
    input->PressKey(KeyCode::P);
    input->ReleaseKey(KeyCode::P);
    Frame(), record();
    const std::vector<KeyFrame> expected = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}, {false, true, true}};
    // Stops the test on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
    }
}

TEST_F(InputTest, PressingAHeldKeyAgainGivesNoSecondDown) {
    input->PressKey(KeyCode::Space);
    Frame();
    // No release came in between, as with keyboard auto-repeat. The key stays held, and down must
    // not fire again.
    input->PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
    input->PressKey(KeyCode::W);
    input->BeginTouch(3, {10, 10});
    Frame();
    // No release or end event is sent here, so losing focus must supply them itself. Otherwise W
    // would read as held forever.
    input->LoseFocus();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch is listed for one frame, then dropped.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchesScriptedFrameByFrame) {
    input->BeginTouch(7, {100, 200});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // A new touch has no earlier position to compare with, so its movement is zero.
    EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
    EXPECT_EQ(t.tapCount, 1);

    input->BeginTouch(2, {900, 50});  // a second finger
    input->MoveTouch(7, {110, 190});
    input->MoveTouch(7, {130, 180});  // two moves in one frame add up
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(130, 180));
    // Measured from the last frame's position, not from the last event: (130, 180) - (100, 200) =
    // (30, -20).
    EXPECT_EQ(t.deltaPosition, Vec2(30, -20));
    EXPECT_FLOAT_EQ(t.deltaTime, kDt);
    EXPECT_EQ(t.startPosition, Vec2(100, 200));
    // Touches are listed in the order they began, not by finger id, so finger 7 stays at 0 and
    // finger 2 follows.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
    EXPECT_FLOAT_EQ(t.deltaTime, kDt);  // time since it last moved

    input->EndTouch(7);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    // The ended touch is removed a frame later, and finger 2 moves up to index 0. Code that
    // follows a finger must therefore go by its id, not its index.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, DownAndUpBeforeOneFrameAreSeenOnTwoFrames) {
    input->BeginTouch(0, {5, 5});
    // Both events arrive before the frame. The end is held back for one frame so that a reader
    // sees Began before Ended, unlike a key tap, where down and up share a frame.
    input->EndTouch(0);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, QuickTapsOnOneSpotCountUp) {
    struct Case {
        Vec2 second;
        int framesBetween;
        int tapCount;
    };
    // A second tap about 3 units away after 5 idle frames (0.1 s) counts as 2. One 200 units away,
    // or one after 40 idle frames (0.8 s), starts again at 1.
    const Case cases[] = {{{102, 98}, 5, 2}, {{300, 100}, 5, 1}, {{100, 100}, 40, 1}};
    for (const Case& c : cases) {
        input->BeginTouch(0, {100, 100});
        Frame();
        input->EndTouch(0);
        Frame();
        for (int i = 0; i < c.framesBetween; ++i) Frame();
        input->BeginTouch(0, c.second);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount) << c.second.x << " after " << c.framesBetween;
        input->EndTouch(0);
        Frame();
        // Lets the tap series run out, so the next case begins with a count of 1.
        for (int i = 0; i < 40; ++i) Frame();
    }
}

TEST_F(InputTest, MouseAxesReadTheFramesMovement) {
    input->SetMousePosition({500, 500});
    // The jump to the start position gets its own frame, so it isn't counted in the movement
    // measured below.
    Frame();
    input->MoveMouse({30, -10});
    input->ScrollMouse({0, 2});
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vec2(530, 490));
    // Mouse axes give the movement times 0.1: 30 becomes 3, -10 becomes -1, and a scroll of 2
    // becomes 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    // With no new movement the axes fall to 0 at once, without the ramp that key axes have.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
}

TEST_F(InputTest, MouseButtonsAndFireOne) {
    input->PressMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The named button is fed by mouse button 0 and changes on the same frames.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    input->ReleaseMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, KeyAxesRampSnapAndFallBack) {
    // Horizontal moves at 3 units per second toward its target: 0.06 per 0.02 s frame.
    input->PressKey(KeyCode::D);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.06f, 1e-5f);
    // The raw value skips the ramp and is at its target on the first frame.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    // Full deflection takes 17 frames at 0.06 each. The extra ones show that the value stops at
    // exactly 1.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // Reversing snaps through 0 first.
    input->ReleaseKey(KeyCode::D);
    input->PressKey(KeyCode::LeftArrow);
    Frame();
    // Without the snap the value would be 1 - 0.06 = 0.94 here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-5f);
    input->ReleaseKey(KeyCode::LeftArrow);
    // One step of 0.06 back toward rest is just enough to reach 0.
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(InputTest, JumpIsTheSpaceKey) {
    input->PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
    // Asks through a different call but with the same name, so no second error is logged.
    EXPECT_FALSE(Input::GetButton("Throttle"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Throttle\""));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input->TypeText("ab\b");
    Frame();
    // The backspace is passed on as a character, and applying it is left to whoever reads the
    // text.
    EXPECT_EQ(Input::TypedText(), "ab\b");
    Frame();
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, CursorStateAndScreen) {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    // The cursor state reads back at once, with no frame needed in between.
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
}

}  // namespace
