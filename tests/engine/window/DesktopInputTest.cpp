// Desktop events, pushed into the window library's queue as a user's would arrive, reach the
// engine's input at the next frame. Only the library's event part is started: no display.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/window/DesktopEvents.h"
#include "engine/window/DesktopKeys.h"
#include "support/DesktopEventQueue.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The table mixes typing characters, editing and modifier keys, function and keypad keys. Left and
// right modifiers and the keypad have engine codes of their own, so Return and the keypad's Enter
// must not fall together.
TEST(DesktopKeysTest, KeysMapToTheEngineCodes) {
    struct Case {
        SDL_Keycode desktop;
        KeyCode engine;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_RETURN, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_DELETE, KeyCode::Delete}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},  {SDLK_UP, KeyCode::UpArrow},   {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F12, KeyCode::F12},      {SDLK_KP_5, KeyCode::Keypad5},  {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_LGUI, KeyCode::LeftCommand},
        // Keys the engine has no code for.
        {SDLK_PRINTSCREEN, KeyCode::None}, {SDLK_VOLUMEUP, KeyCode::None}, {SDLK_UNKNOWN, KeyCode::None},
        {'%', KeyCode::None},  // a character in the typing range without a key of its own
        {0x263A, KeyCode::None},
    };
    // One expectation serves the whole table, so the desktop code is printed with a failure to
    // tell which row broke.
    for (const Case& c : cases) EXPECT_EQ(KeyForDesktopKey(c.desktop), c.engine) << "desktop key " << c.desktop;
}

// The library numbers left 1, middle 2 and right 3, while the engine puts right before middle.
// Subtracting one would therefore swap the two: the library's 3 has to become 1 and its 2 stays 2.
// Numbers outside the library's five named buttons, here 0 and 8, give -1.
TEST(DesktopKeysTest, MouseButtonsMapLeftRightMiddleThenSideButtons) {
    EXPECT_EQ(MouseButtonForDesktopButton(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonForDesktopButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(MouseButtonForDesktopButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(MouseButtonForDesktopButton(SDL_BUTTON_X1), 3);
    EXPECT_EQ(MouseButtonForDesktopButton(SDL_BUTTON_X2), 4);
    EXPECT_EQ(MouseButtonForDesktopButton(0), -1);
    EXPECT_EQ(MouseButtonForDesktopButton(8), -1);
}

// Runs the real event reader against an 800 x 600 screen without opening a window. Device() is
// shared by the whole process, so its values are saved before the change and put back in TearDown.
// The events member lives as long as one test, so whatever it remembers carries over from one pump
// to the next.
class DesktopEventsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        saved = Device();
        Device().screenWidth = 800;
        Device().screenHeight = 600;
        // A fatal failure here makes the test framework skip the test body but still call
        // TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the process, not to the fixture. Without the flush, events left by
        // an earlier test or posted by the start-up would be read by the first pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The library counts starts and stops of a subsystem, so this call must stay paired with
        // the one in SetUp.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        Device() = saved;
        WorldTest::TearDown();
    }
    InputSystem& Input() { return InputSystem::Of(*world); }
    static void Push(SDL_Event e) { testing_support::PushEvent(e); }
    static void Key(Uint32 type, SDL_Keycode key) { testing_support::PushKey(type, key); }
    static void Button(Uint32 type, Uint8 button, int x, int y) { testing_support::PushButton(type, button, x, y); }
    static void Motion(int x, int y, int dx, int dy) { testing_support::PushMotion(x, y, dx, dy); }
    // Reads the queue, then runs the frame that sees it.
    DesktopEventsSeen PumpAndFrame() {
        // The pump has to come before the frame: it hands the queued events to the input, and the
        // frame then makes them current. The returned flags describe this one pump, not earlier
        // ones.
        const DesktopEventsSeen seen = events.Pump(Input());
        Frames(1);
        return seen;
    }

    DeviceInfo saved;
    DesktopEvents events;
};

// Separates the edges from the held state: GetKeyDown and GetKeyUp answer true for the one frame
// of the change, GetKey for the frames between press and release.
TEST_F(DesktopEventsTest, KeyDownAndUpAreSeenTheNextFrame) {
    Key(SDL_KEYDOWN, SDLK_w);
    PumpAndFrame();
    EXPECT_TRUE(Input().GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input().GetKey(KeyCode::W));
    // Nothing was pushed, so this frame shows that the press edge ends by itself while the key
    // stays held.
    PumpAndFrame();
    EXPECT_FALSE(Input().GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input().GetKey(KeyCode::W));
    Key(SDL_KEYUP, SDLK_w);
    PumpAndFrame();
    EXPECT_TRUE(Input().GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input().GetKey(KeyCode::W));
}

TEST_F(DesktopEventsTest, LeftDragIsTheMouseAndFingerZero) {
    // Window y counts down from the top; the engine's up from the bottom.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 500);
    // On the 600 pixel high screen the window's y of 500 becomes 600 - 500 = 100, for the mouse
    // and the finger alike.
    PumpAndFrame();
    EXPECT_TRUE(Input().GetMouseButtonDown(0));
    EXPECT_EQ(Input().MousePosition(), Vec2(100, 100));
    ASSERT_EQ(Input().TouchCount(), 1);
    EXPECT_EQ(Input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input().GetTouch(0).position, Vec2(100, 100));

    // The new height is 600 - 480 = 120. The relative motion changes sign in y as well: -20 in the
    // window is +20 in the engine, which agrees with the step from 100 to 120.
    Motion(130, 480, 30, -20);
    PumpAndFrame();
    EXPECT_EQ(Input().MousePosition(), Vec2(130, 120));
    EXPECT_EQ(Input().MouseDelta(), Vec2(30, 20));
    ASSERT_EQ(Input().TouchCount(), 1);
    EXPECT_EQ(Input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input().GetTouch(0).deltaPosition, Vec2(30, 20));

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 480);
    PumpAndFrame();
    EXPECT_TRUE(Input().GetMouseButtonUp(0));
    // A lifted finger is still listed for one frame so that its Ended phase can be read; the next
    // pump finds the list empty.
    ASSERT_EQ(Input().TouchCount(), 1);
    EXPECT_EQ(Input().GetTouch(0).phase, TouchPhase::Ended);
    PumpAndFrame();
    EXPECT_EQ(Input().TouchCount(), 0);
}

// The left button is the mouse and finger 0 at once; a button under it is pressed by the
// finger alone, so a toggle clicked once stays toggled.
TEST_F(DesktopEventsTest, OneLeftClickPressesAButtonOnce) {
    SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = world->CreateObject("Toggle");
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto* rect = object.AddComponent<RectLayout>();
    rect->SetAnchors(Vec2(0.f), Vec2(0.f));
    rect->SetSizeDelta({200, 100});
    // The element is 200 x 100 around (100, 100), so it covers x from 0 to 200 and y from 50 to
    // 150. The click at window (100, 500) lands on its centre.
    rect->SetAnchoredPosition({100, 100});  // from the bottom-left
    object.AddComponent<Image>();
    int clicks = 0;
    // The namespace is needed: inside the fixture the plain name Button means the static helper
    // that pushes a mouse button event.
    object.AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 500);
    PumpAndFrame();
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 500);
    PumpAndFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopEventsTest, RightButtonAndMotionWithoutLeftMakeNoFinger) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    // This motion arrives while the right button is held, so a held button alone must not be
    // enough to start a finger.
    Motion(20, 10, 10, 0);
    PumpAndFrame();
    EXPECT_TRUE(Input().GetMouseButton(1));
    EXPECT_EQ(Input().TouchCount(), 0);
}

TEST_F(DesktopEventsTest, LockedCursorCountsOnlyTheMotion) {
    // Settles the pointer in the middle of the window with no relative motion, so the next event's
    // 12 and 5 are the sole movement in the delta.
    Motion(400, 300, 0, 0);
    PumpAndFrame();
    Input().SetLockState(CursorLockMode::Locked);
    // The position repeats the previous one, so the expected delta can come from the relative part
    // alone, with y turned over from 5 to -5.
    Motion(400, 300, 12, 5);
    PumpAndFrame();
    EXPECT_EQ(Input().MouseDelta(), Vec2(12, -5));
    // A held cursor's click is the button alone: no finger taps what lies under it.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300);
    PumpAndFrame();
    EXPECT_TRUE(Input().GetMouseButtonDown(0));
    EXPECT_EQ(Input().TouchCount(), 0);
}

TEST_F(DesktopEventsTest, WheelTextResizeFocusAndClose) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Push(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "hi");
    Push(text);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    Push(resize);
    // One pump takes in the wheel, text and resize events together, so none of them may hide
    // another.
    const DesktopEventsSeen seen = PumpAndFrame();
    EXPECT_EQ(Input().MouseScrollDelta(), Vec2(0, 2));
    EXPECT_EQ(Input().TypedText(), "hi");
    EXPECT_TRUE(seen.resized);
    EXPECT_EQ(Device().screenWidth, 1024);
    EXPECT_EQ(Device().screenHeight, 768);
    EXPECT_FALSE(seen.quit);

    // Losing the focus lets go of what was held: no key stays down in a window in the back.
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    PumpAndFrame();
    SDL_Event blur{};
    blur.type = SDL_WINDOWEVENT;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(blur);
    PumpAndFrame();
    EXPECT_FALSE(Input().GetKey(KeyCode::Space));
    // The finger ends as Canceled and not as Ended, so it can be told apart from a real release.
    // It is still listed in this frame.
    EXPECT_EQ(Input().GetTouch(0).phase, TouchPhase::Canceled);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(PumpAndFrame().quit);
}

// A game drawing below the window's size gets its pointer in the drawn resolution, and a
// resize keeps the drawn share of the window.
TEST_F(DesktopEventsTest, ALowerRenderResolutionScalesThePointerAndFollowsAResize) {
    Screen::SetResolution(400, 300, true);
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::CurrentResolution().width, 800) << "the window keeps its size";
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100);
    PumpAndFrame();
    // The window is 800 x 600 and the drawing 400 x 300, so both axes are halved: x is 200 / 2 =
    // 100, and y is (600 - 100) / 2 = 250.
    EXPECT_EQ(Input().MousePosition(), Vec2(100, 250));
    EXPECT_EQ(Input().GetTouch(0).position, Vec2(100, 250));
    // This release waits in the queue and is read in the same pump as the resize below.
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 100);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    Push(resize);
    EXPECT_TRUE(PumpAndFrame().resized);
    EXPECT_EQ(Screen::CurrentResolution().width, 1000);
    EXPECT_EQ(Screen::CurrentResolution().height, 500);
    // The drawn share was one half of the window, so 1000 x 500 gives 500 x 250. The drawn size is
    // not kept at 400 x 300.
    EXPECT_EQ(Screen::Width(), 500);
    EXPECT_EQ(Screen::Height(), 250);
}

}  // namespace
