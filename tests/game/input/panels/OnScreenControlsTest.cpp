/*
 * Drives the pad, stick and wheel components with pointer records handed to them directly and
 * reads back the virtual axes they write. A test builds its control through Make and presses it
 * with OnPointerDown; a pad is then moved by changing that same record and running a frame, a
 * stick or wheel by calling OnDrag. Letting go is expected to zero the axes of pads and sticks at
 * once, while the wheel winds down over physics steps. Screen size and the debug switch belong to
 * the process, so the fixture resets both around a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"
#include "game/input/Controls.h"
#include "game/input/panels/JoyPad.h"
#include "game/input/panels/Joystick.h"
#include "game/input/panels/TouchPad.h"
#include "game/input/panels/Wheel.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

using engine::Vec2;
using engine::Vec3;
using game::Controls;

namespace {

// On-screen controls fed with pointer records directly, on the default 1920 x 1080 screen.
// The pads' images sit under a parent whose origin is the screen's right edge.
class OnScreenControlsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Look values are shares of the screen side, so the device starts from its defaults
        // whatever ran before: 96 px gives 96 / 1920 = 0.05.
        engine::Device() = engine::DeviceInfo{};
        game::GameManager::ShowDebugs = false;
    }
    void TearDown() override {
        game::GameManager::ShowDebugs = false;
        // The device values are the process's: a test that changed the screen leaves the
        // defaults to the tests after it.
        engine::Device() = engine::DeviceInfo{};
        WorldTest::TearDown();
    }
    // A control of type T on a new object, set up by `setUp` before its creation hooks run.
    template <class T, class F>
    T& Make(F&& setUp) {
        engine::SceneObject& o = world->CreateObject("Control");
        // While the object is inactive the creation hooks wait for SetActive(true). By then
        // `setUp` has filled in the images, axis names and options the hooks work from; a stick
        // set to OnlyHorizontal, for one, must not create a vertical axis.
        o.SetActive(false);
        T& c = *o.AddComponent<T>();
        setUp(c);
        o.SetActive(true);
        return c;
    }
    engine::SceneObject& Image(const char* name, Vec3 world, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = this->world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
        // Set after parenting, so the world position holds under whichever parent: a thumb at
        // world x 1000 below the right edge gets local x 1000 - 1920 = -920.
        o.GetTransform().SetPosition(world);
        return o;
    }
    engine::SceneObject& RightEdge() {
        if (!rightEdge) rightEdge = &Image("Pads", {1920, 0, 0});
        return *rightEdge;
    }
    // A stick whose thumb ("Knob") and base ("Ring") rest at (300, 300), set up further by
    // `setUp` before its creation hooks run.
    struct StickParts {
        engine::SceneObject& knob;
        engine::SceneObject& ring;
        game::Joystick& stick;
    };
    // The references point at objects in the world, so a caller may keep just `.stick` after the
    // returned StickParts is gone.
    StickParts MakeStick(const std::function<void(game::Joystick&)>& setUp = {}) {
        engine::SceneObject& knob = Image("Knob", {300, 300, 0});
        engine::SceneObject& ring = Image("Ring", {300, 300, 0});
        game::Joystick& stick = Make<game::Joystick>([&](game::Joystick& s) {
            s.Thumb = &knob;
            s.Base = &ring;
            if (setUp) setUp(s);
        });
        return {knob, ring, stick};
    }
    engine::PointerEvent At(Vec2 p, int id = 3) {
        engine::PointerEvent e;
        e.pointerId = id;
        e.position = p;
        return e;
    }
    engine::VirtualInput& Virtual() { return engine::InputSystem::Of(*world).Virtual(); }
    engine::SceneObject* rightEdge = nullptr;
};

// Offsets up to limit x range give 0 and the rest of the range is stretched over 0 to 1: with
// limit 0.2 and range 100, an offset of 60 gives (60 - 20) / (100 - 20) = 0.5, and 100 or more
// gives 1. The sign is kept. A limit of 1 or below 0, or a range of 0, gives 0.
TEST(JoyPadValueTest, DeadZoneAndFullDeflection) {
    struct Case {
        float limit;
        int range;
        float offset;
        float expected;
    };
    const Case cases[] = {
        {0.2f, 100, 20, 0},    {0.2f, 100, 60, 0.5f}, {0.2f, 100, 100, 1},  {0.2f, 100, 150, 1},
        {0.2f, 100, -60, -0.5f}, {0.f, 100, 96, 0.96f},
        {1.f, 100, 60, 0},      {-0.1f, 100, 60, 0},  {0.2f, 0, 60, 0},     {0.f, 0, 60, 0},
    };
    for (const Case& c : cases) {
        game::JoyPad pad;
        pad.JoySensitivityLimit = c.limit;
        pad.MovementRange = c.range;
        const Vec3 v = pad.GetJoyValue({c.offset, c.offset, 5});
        EXPECT_NEAR(v.x, c.expected, 1e-5f) << c.limit << " " << c.range << " " << c.offset;
        EXPECT_NEAR(v.y, c.expected, 1e-5f);
        EXPECT_EQ(v.z, 0.f);
    }
}

// The result is still in pixels: 60 becomes 40 / 80 x 100 = 50, -150 is held at -100, and 10 lies
// inside the dead zone of 20. The loop takes the inputs that leave nothing sensible to divide by,
// such as a limit of 1, where 100 - 100 = 0.
TEST(JoyPadValueTest, ClampTwoSidedShapesWithoutDividing) {
    EXPECT_FLOAT_EQ(game::JoyPad::ClampTwoSided(60, 100, 0.2f), 50.f);
    EXPECT_FLOAT_EQ(game::JoyPad::ClampTwoSided(-150, 100, 0.2f), -100.f);
    EXPECT_EQ(game::JoyPad::ClampTwoSided(10, 100, 0.2f), 0.f);
    for (auto [maxVal, limit] : {std::pair{100.f, 1.f}, {100.f, -0.1f}, {0.f, 0.2f}, {-5.f, 0.2f}})
        EXPECT_EQ(game::JoyPad::ClampTwoSided(60, maxVal, limit), 0.f) << maxVal << " " << limit;
}

// Both styles write a movement value in the frame the finger moves and the thumb's deflection once
// it rests. The look pad's movement is 96 / 1920 = 0.05, the swipe pad's is the unit 1; at rest
// both give 96 / 100 = 0.96.
TEST_F(OnScreenControlsTest, ALookPadTurnsByTheMovementThenByTheStick) {
    struct Case {
        game::ControlStyle style;
        float moved;   // the frame the finger moves 96 px right
        float resting; // the next frame, finger still
    };
    for (const Case& c : {Case{game::ControlStyle::Look, 0.05f, 0.96f}, Case{game::ControlStyle::Swipe, 1.f, 0.96f}}) {
        engine::SceneObject& thumb = Image("Thumb", {1000, 500, 0}, &RightEdge());
        engine::SceneObject& base = Image("Base", {1000, 500, 0}, &RightEdge());
        auto& pad = Make<game::JoyPad>([&](game::JoyPad& p) {
            p.Thumb = &thumb;
            p.Base = &base;
            p.PadControlStyle = c.style;
        });
        engine::PointerEvent e = At({1000, 500});
        pad.OnPointerDown(e);
        // The pad was given this record at the press, so changing it is what moves the finger for
        // the next frame.
        e.position = {1096, 500};
        Frames(1);
        EXPECT_NEAR(Controls::GetAxis("Horizontal"), c.moved, 1e-5f) << int(c.style);
        EXPECT_EQ(Controls::GetAxis("Vertical"), 0.f);
        Frames(1);
        EXPECT_NEAR(Controls::GetAxis("Horizontal"), c.resting, 1e-5f) << int(c.style);
        EXPECT_NEAR(thumb.GetTransform().Position().x, 1096, 1e-3f);
        EXPECT_NEAR(base.GetTransform().Position().x, 1000, 1e-3f);  // within range: the base stays

        pad.OnPointerUp(e);
        EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.f);
        EXPECT_NEAR(thumb.GetTransform().Position().x, 1000, 1e-3f);  // back at the start
        pad.Owner().SetActive(false);  // lets go of the axis names for the next case
        EXPECT_FALSE(Virtual().AxisExists("Horizontal"));
    }
}

// The base trails the thumb by 100: a finger at x 1300 puts it at 1200. Near the corner the screen
// limits win. The parent sits at world x 1920, so local x -100 is world x 1820, and y 980 is
// likewise 100 px short of the top at 1080.
TEST_F(OnScreenControlsTest, TheBaseFollowsAFarThumbButStaysOnTheScreen) {
    engine::SceneObject& thumb = Image("Thumb", {1000, 500, 0}, &RightEdge());
    engine::SceneObject& base = Image("Base", {1000, 500, 0}, &RightEdge());
    auto& pad = Make<game::JoyPad>([&](game::JoyPad& p) {
        p.Thumb = &thumb;
        p.Base = &base;
    });
    engine::PointerEvent e = At({1000, 500});
    pad.OnPointerDown(e);
    e.position = {1300, 500};
    Frames(1);
    EXPECT_NEAR(base.GetTransform().Position().x, 1200, 1e-3f);  // 100 behind the thumb
    e.position = {1900, 1075};
    Frames(1);
    // The base's local x stays within [-(1920 - 100), -100] and its y within [100, 980].
    EXPECT_NEAR(base.GetTransform().LocalPosition().x, -100, 1e-3f);
    EXPECT_NEAR(base.GetTransform().LocalPosition().y, 980, 1e-3f);
}

// Different axis names let the pad and the stick hold their axes side by side. Losing focus has to
// end both presses although no pointer-up is sent; otherwise the last values, such as 50 / 100 =
// 0.5 for the stick, would go on being read.
TEST_F(OnScreenControlsTest, AFocusChangeResetsThePadAndTheStick) {
    engine::SceneObject& thumb = Image("Thumb", {1000, 500, 0}, &RightEdge());
    engine::SceneObject& base = Image("Base", {1000, 500, 0}, &RightEdge());
    auto& pad = Make<game::JoyPad>([&](game::JoyPad& p) {
        p.Thumb = &thumb;
        p.Base = &base;
        p.HorizontalAxisName = "Horizontal_R";
        p.VerticalAxisName = "Vertical_R";
    });
    auto [knob, ring, stick] = MakeStick([](game::Joystick& s) { s.StaticPosition = true; });
    engine::PointerEvent e = At({1000, 500});
    pad.OnPointerDown(e);
    e.position = {1050, 500};
    Frames(1);
    engine::PointerEvent s = At({350, 300}, 4);
    stick.OnPointerDown(s);
    EXPECT_GT(Controls::GetAxis("Horizontal_R"), 0.f);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), 0.5f);

    engine::InputSystem::Of(*world).LoseFocus();
    Frames(1);
    EXPECT_FALSE(pad.dragging);
    EXPECT_EQ(Controls::GetAxis("Horizontal_R"), 0.f);
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.f);
    EXPECT_NEAR(knob.GetTransform().Position().x, 300, 1e-3f);
}

TEST_F(OnScreenControlsTest, AStickHoldsItsThumbInTheRingAndWritesTheClampedOffset) {
    auto [knob, ring, stick] = MakeStick();
    Virtual().SetAxis("Horizontal", 0.3f);
    engine::PointerEvent e = At({500, 400});
    stick.OnPointerDown(e);
    // The stick jumps under the finger and writes nothing until the first drag.
    EXPECT_NEAR(ring.GetTransform().Position().x, 500, 1e-3f);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), 0.3f);
    e.position = {650, 400};
    // The finger is 150 px from the ring's centre; the offset is cut to the range of 100, so the
    // axis reads 1 and the knob stops at 600.
    stick.OnDrag(e);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), 1.f);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Vertical"), 0.f);
    EXPECT_NEAR(knob.GetTransform().Position().x, 600, 1e-3f);
    e.position = {500, 350};
    stick.OnDrag(e);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Vertical"), -0.5f);
    stick.OnPointerUp(e);
    EXPECT_EQ(Controls::GetAxis("Vertical"), 0.f);
    EXPECT_NEAR(ring.GetTransform().Position().x, 300, 1e-3f);
}

// The finger lies 40 px right of the centre and 80 px above it. Just the 40 counts, giving 0.4,
// and the knob stays at y 300.
TEST_F(OnScreenControlsTest, AHorizontalOnlyStickKeepsItsThumbLevelAndHasNoVerticalAxis) {
    auto [knob, ring, stick] = MakeStick([](game::Joystick& s) {
        s.StaticPosition = true;
        s.axesToUse = game::AxisOption::OnlyHorizontal;
    });
    EXPECT_FALSE(Virtual().AxisExists("Vertical"));
    engine::PointerEvent e = At({340, 380});
    stick.OnPointerDown(e);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), 0.4f);
    EXPECT_NEAR(knob.GetTransform().Position().y, 300, 1e-3f);
}

// A range of 0 must give 0 instead of a division by zero. The vertical name already has a holder,
// so the stick may neither write that axis nor remove it when switched off, while its own
// horizontal axis does go.
TEST_F(OnScreenControlsTest, AStickWithoutRangeAndAnAxisNameTakenWriteNothingWrong) {
    auto held = Virtual().CreateAxis("Vertical");  // someone else holds it
    held->Update(0.25f);
    game::Joystick& stick = MakeStick([](game::Joystick& s) {
        s.StaticPosition = true;
        s.MovementRange = 0;
    }).stick;
    engine::PointerEvent e = At({340, 380});
    stick.OnPointerDown(e);
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.f);
    EXPECT_FALSE(std::isnan(Controls::GetAxis("Horizontal")));
    EXPECT_FLOAT_EQ(Controls::GetAxis("Vertical"), 0.25f);  // not written
    stick.Owner().SetActive(false);
    EXPECT_TRUE(Virtual().AxisExists("Vertical"));  // not removed
    EXPECT_FALSE(Virtual().AxisExists("Horizontal"));
}

// The line needs both the stick's own DebugLog and the global ShowDebugs. The offset (50, -25)
// over a range of 100 gives (0.5, -0.25), which shaping leaves unchanged here.
TEST_F(OnScreenControlsTest, TheStickDebugLineShowsTheRawAndShapedValues) {
    game::Joystick& stick = MakeStick([](game::Joystick& s) { s.DebugLog = true; }).stick;
    engine::LogCapture log;
    stick.UpdateVirtualAxes({50, -25, 0});
    EXPECT_EQ(log.Lines().size(), 0u);  // the global switch is off
    game::GameManager::ShowDebugs = true;
    stick.UpdateVirtualAxes({50, -25, 0});
    EXPECT_TRUE(log.Contains("(0.500, -0.250, 0.000) -> (0.500, -0.250, 0.000)"));
}

// A frame compares the finger with where it was the frame before and keeps the direction, not the
// distance: 30 px up gives 1, a still frame 0, 100 px left -1.
TEST_F(OnScreenControlsTest, ASwipePadWritesUnitValuesWhileMoving) {
    auto& pad = Make<game::TouchPad>([](game::TouchPad& p) {
        p.ControlType = game::ControlStyle::Swipe;
        p.HorizontalAxisName = "Horizontal_R";
        p.VerticalAxisName = "Vertical_R";
    });
    engine::PointerEvent e = At({800, 500});
    pad.OnPointerDown(e);
    e.position = {800, 530};
    Frames(1);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Vertical_R"), 1.f);
    EXPECT_EQ(Controls::GetAxis("Horizontal_R"), 0.f);
    Frames(1);
    EXPECT_EQ(Controls::GetAxis("Vertical_R"), 0.f);
    e.position = {700, 530};
    Frames(1);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal_R"), -1.f);
    pad.OnPointerUp(e);
    EXPECT_EQ(Controls::GetAxis("Horizontal_R"), 0.f);
}

// The movement would be divided by a screen side of 0 here, and 100 / 0 would reach the axis as
// infinity.
TEST_F(OnScreenControlsTest, ALookPadOnAZeroScreenWritesZero) {
    engine::Device().screenWidth = engine::Device().screenHeight = 0;
    auto& pad = Make<game::TouchPad>([](game::TouchPad&) {});
    engine::PointerEvent e = At({800, 500});
    pad.OnPointerDown(e);
    e.position = {900, 500};
    Frames(1);
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.f);
}

// A wheel of radius 100 resting at (500, 500), turned by a finger on its rim.
class WheelTest : public OnScreenControlsTest {
protected:
    // The radius is half the image's 200 px size. The press at (600, 500) puts the finger on the
    // rim at angle 0, so a test begins with the wheel already held.
    void SetUp() override {
        OnScreenControlsTest::SetUp();
        engine::SceneObject& image = Image("WheelImage", {500, 500, 0});
        image.AddComponent<engine::RectLayout>()->SetSizeDelta({200, 200});
        image.GetTransform().SetPosition({500, 500, 0});
        wheel = &Make<game::Wheel>([&](game::Wheel& w) { w.WheelImage = &image; });
        e = At({600, 500});
        wheel->OnPointerDown(e);
    }
    // Moves the finger around the rim by `degrees` in steps of 10 (anticlockwise positive).
    void Turn(float degrees) {
        // Steps of 10 keep the change per drag far below half a turn, beyond which its direction
        // would be ambiguous. `angle` carries over between calls, so Turn(60) and then Turn(1200)
        // leave the finger at 1260 degrees.
        const float step = degrees > 0 ? 10.f : -10.f;
        for (float done = 0; std::abs(done) < std::abs(degrees); done += step) {
            angle += step;
            const float r = angle * std::numbers::pi_v<float> / 180.f;
            e.position = {500 + 100 * std::cos(r), 500 + 100 * std::sin(r)};
            wheel->OnDrag(e);
        }
    }
    game::Wheel* wheel = nullptr;
    engine::PointerEvent e;
    float angle = 0;
};

// Full deflection is 540 degrees, so 60 reads 60 / 540 = 0.111. Turning on past the stop is not
// stored up: after 1260 degrees of finger travel the wheel stands at 540, and 10 back gives 530 at
// once.
TEST_F(WheelTest, TurnsSaturateAtOneAndAHalfTurnsAndTurnBackAtOnce) {
    EXPECT_FLOAT_EQ(wheel->_wheelRadius, 100.f);
    Turn(60);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), 60.f / 540.f, 1e-4f);
    Turn(1200);
    EXPECT_FLOAT_EQ(wheel->_currWheelAngle, 540.f);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), 1.f);
    Turn(-10);
    EXPECT_NEAR(wheel->_currWheelAngle, 530.f, 1e-3f);
    Turn(-3000);
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal"), -1.f);
}

// At the centre the finger has no direction, so the drag must change neither the wheel's angle nor
// the finger angle kept for the next drag.
TEST_F(WheelTest, ATouchOnTheCentreTurnsNothing) {
    Turn(40);
    const float before = wheel->_currWheelAngle, newest = wheel->_angleNew;
    e.position = Vec2(wheel->_tempWheelPos);
    wheel->OnDrag(e);
    EXPECT_EQ(wheel->_currWheelAngle, before);
    EXPECT_EQ(wheel->_angleNew, newest);
    EXPECT_FALSE(std::isnan(Controls::GetAxis("Horizontal")));
}

TEST_F(WheelTest, LetGoItWindsBackByTheStepFraction) {
    Turn(1200);
    wheel->OnPointerUp(e);
    Frames(1, 0.02f);
    const float steps = float(engine::Time::PhysicsStepCount());
    // Without a physics step the next check would compare 540 with 540 and prove nothing.
    ASSERT_GT(steps, 0.f);
    // A physics step takes 2% of the angle that is left: 540, 529.2, 518.6 and so on.
    EXPECT_NEAR(wheel->_currWheelAngle, 540.f * std::pow(1.f - 0.02f, steps), 1e-2f);
    EXPECT_NEAR(Controls::GetAxis("Horizontal"), wheel->_currWheelAngle / 540.f, 1e-5f);
    // While held, the wheel keeps its angle.
    wheel->OnPointerDown(e);
    const float held = wheel->_currWheelAngle;
    Frames(3, 0.02f);
    EXPECT_EQ(wheel->_currWheelAngle, held);
}

}  // namespace
