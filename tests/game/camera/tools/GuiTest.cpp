/*
 * Drives the debug widgets behind the camera's tuning window, then the window itself. The tests
 * that need input set the mouse and keyboard first, run a frame so that the widgets can see it,
 * and then call the widgets, whose rows stack in the order of the calls. Outcomes show in three
 * places: the returned bool, the variable passed by reference, and the entries recorded by the
 * debug layer. Widget state such as the open list or the field being typed into has to last from
 * one frame to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debugui/DebugLayer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "game/camera/tools/GUIUtils.h"
#include "game/camera/tools/Popup.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class CameraGuiTest : public testing_support::WorldTest {
protected:
    InputSystem& In() { return InputSystem::Of(*world); }
    DebugLayer& Layer() { return DebugLayer::Of(*world); }
    // The mouse at a point given from the screen's top-left.
    void MouseAt(float x, float y) { In().SetMousePosition({x, float(Device().screenHeight) - y}); }
    // Kind and text must both match exactly, so a box and a label with the same text are counted
    // apart.
    int Count(DebugDrawKind kind, std::string_view text) {
        int n = 0;
        for (const auto& d : Layer().Drawn())
            if (d.kind == kind && d.text == text) ++n;
        return n;
    }
};

TEST_F(CameraGuiTest, RowsStackAndSlidersClamp) {
    Frames(1);
    GUIUtils::BeginArea({0, 0, 400, 800});
    // 150 lies above the range of 20 to 100, so the first call writes back 100 and reports a
    // change. The second call finds 100 already in range and reports none.
    float value = 150;
    EXPECT_TRUE(GUIUtils::SliderEdit("FOV", 20.0f, 100.0f, value));
    EXPECT_FLOAT_EQ(value, 100.0f);
    EXPECT_FALSE(GUIUtils::SliderEdit("FOV", 20.0f, 100.0f, value));
    int32_t segments = 3;
    EXPECT_FALSE(GUIUtils::SliderEdit("Segments", 3, 10, segments));
    const DebugDraw* label = Layer().Find("Segments");
    ASSERT_NE(label, nullptr);
    // Two FOV rows come first, so a top of 44 works out as 22 per row from the area's top at 0.
    EXPECT_FLOAT_EQ(label->rect.y, 44.0f);  // third row
    EXPECT_FLOAT_EQ(label->rect.width, GUIUtils::labelMaxWidth);
    std::vector<std::string> options{"a", "b"};
    int32_t index = 1;
    EXPECT_FALSE(GUIUtils::Selection("Pick", options, index));
    EXPECT_EQ(index, 1);
}

TEST_F(CameraGuiTest, ToggleRowFlipsOnAPressOverIt) {
    // The point lies in the first row. The press has to come before the frame, which makes it
    // visible to the widget called afterwards.
    MouseAt(200, 10);
    In().PressMouseButton(0);
    Frames(1);
    GUIUtils::BeginArea({0, 0, 400, 800});
    bool flag = false;
    EXPECT_TRUE(GUIUtils::Toggle("Orthographic", flag));
    EXPECT_TRUE(flag);
}

TEST_F(CameraGuiTest, VectorRowReadsTypedNumbersAndKeepsUnreadableOnes) {
    MouseAt(160, 10);  // the first component's field
    In().PressMouseButton(0);
    In().TypeText("5");
    Frames(1);
    GUIUtils::BeginArea({0, 0, 400, 800});
    Vec3 v(0, 1, 2);
    EXPECT_TRUE(GUIUtils::Vector3("TargetOffset", v));
    // Typed text is added to what the field already shows, so the field holds "05", which reads as
    // 5; the other two components keep their values.
    EXPECT_EQ(v, Vec3(5, 1, 2));  // "0" + "5"

    // Releasing the button does not end the typing: the x still lands in the same field.
    In().ReleaseMouseButton(0);
    In().TypeText("x");
    Frames(1);
    GUIUtils::BeginArea({0, 0, 400, 800});
    EXPECT_FALSE(GUIUtils::Vector3("TargetOffset", v));  // "5x" is not a number
    EXPECT_EQ(v, Vec3(5, 1, 2));
}

TEST_F(CameraGuiTest, PopupOpensOnPressFollowsThePointerAndClosesOnRelease) {
    const std::vector<std::string> items{"Simple", "Spherical", "Volumetric"};
    const Rect button{10, 10, 100, 20};
    bool show = false, called = false;
    int entry = 0;
    // The captures are by reference, so the open flag and the chosen entry carry over from one
    // call to the next.
    auto draw = [&] { return Popup::List(button, show, entry, "Algorithm", items, [&] { called = true; }); };

    MouseAt(20, 15);
    In().PressMouseButton(0);
    Frames(1);
    EXPECT_FALSE(draw());
    EXPECT_TRUE(show);

    // Index 2 fits rows of the button's height counted from its top: (55 - 10) / 20 = 2, rounded
    // down.
    MouseAt(20, 55);  // third row of the list
    Frames(1);
    EXPECT_FALSE(draw());
    EXPECT_EQ(entry, 2);

    // Moving has already set the entry; the release reports the choice, runs the callback and
    // closes the list.
    In().ReleaseMouseButton(0);
    Frames(1);
    EXPECT_TRUE(draw());
    EXPECT_TRUE(called);
    EXPECT_FALSE(show);
    EXPECT_EQ(entry, 2);
}

TEST_F(CameraGuiTest, LiveWindowListsTheChosenConfigurations) {
    auto* config = world->CreateObject("Camera").AddComponent<ThirdPersonConfig>();
    config->EnableLiveGUI(true);
    Frames(1);
    EXPECT_NE(Layer().Find("Show modes"), nullptr);
    EXPECT_NE(Layer().Find("Show transitions"), nullptr);
    EXPECT_EQ(Count(DebugDrawKind::Box, "SuperFlyNearWalls"), 1);
    EXPECT_EQ(Count(DebugDrawKind::Label, "FOV"), 12);  // one per configuration
    EXPECT_EQ(Count(DebugDrawKind::Label, "Transition"), 0);

    // Index 0 is the entry for all, so the count of FOV labels drops from 12 to 1 once a single
    // configuration is picked.
    config->modeIndex = 3;  // "All", "Default", "Crouch", "Aim"
    config->showTransitions = true;
    Frames(1);
    EXPECT_EQ(Count(DebugDrawKind::Box, "Aim"), 1);
    EXPECT_EQ(Count(DebugDrawKind::Box, "Default"), 0);
    EXPECT_EQ(Count(DebugDrawKind::Label, "FOV"), 1);
    EXPECT_EQ(Count(DebugDrawKind::Label, "Transition"), 1);

    config->EnableLiveGUI(false);
    Frames(1);
    EXPECT_EQ(Layer().Find("Show modes"), nullptr);
}

}  // namespace
