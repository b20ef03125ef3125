/*
 * Runs an immediate-mode debug panel through whole world frames and checks what it records as
 * drawn and how its controls answer mouse and keyboard. The panel issues its controls anew each
 * frame and stores what they return, so the state lives in the component and the tests read it
 * there after a frame. Input is queued first and takes effect when the next frame runs the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debugui/DebugGui.h"
#include "engine/debugui/DebugLayer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A cheat panel drawn every frame, keeping its state between frames as game code would.
struct CheatPanel : Component {
    int spawned = 0;
    float speed = 10.f;
    bool godMode = false;
    std::string code = "";
    int weather = 0;
    void OnFrame() override {
        // Positions inside the callback are relative to the window's corner at (100, 100), so the
        // button at (10, 40) is hit at (110, 140) on screen.
        DebugGui::Window(
            7, {100, 100, 400, 300},
            [&](int) {
                DebugGui::Label({10, 10, 200, 20}, "Cheats");
                if (DebugGui::Button({10, 40, 100, 30}, "Spawn")) ++spawned;
                speed = DebugGui::HorizontalSlider({10, 80, 200, 20}, speed, 0.f, 100.f);
                godMode = DebugGui::Toggle({10, 110, 100, 20}, godMode, "God mode");
                code = DebugGui::TextField({10, 140, 200, 20}, code, 6);
                const std::vector<std::string> skies{"Sun", "Rain", "Fog", "Night"};
                // Four names in two columns make two rows, and the index runs along a row first:
                // second row, first column is 2.
                weather = DebugGui::SelectionGrid({10, 170, 200, 60}, weather, skies, 2);
            },
            "Debug");
        // Drawn outside the window callback, so it uses screen positions and is recorded with
        // window -1.
        DebugGui::Box({0, 0, 50, 50}, "fps 60");
    }
};

class DebugGuiTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The device description is shared by all tests in the process, so a copy is kept here and
        // put back in TearDown.
        saved = Device();
        // Must match the 1000 that ClickAt uses to flip the vertical axis.
        Device().screenHeight = 1000;
        input = &InputSystem::Of(*world);
        panel = world->CreateObject("Cheats").AddComponent<CheatPanel>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Device() = saved;
    }
    // Clicks at a point given from the top-left of the screen.
    void ClickAt(Vec2 topLeft) {
        // Mouse positions count upward from the bottom, so 150 from the top becomes 850.
        input->SetMousePosition({topLeft.x, 1000.f - topLeft.y});
        input->PressMouseButton(0);
        world->Frame(0.02f);
        input->ReleaseMouseButton(0);
        // The release gets its own frame, which leaves the button up before the next click.
        world->Frame(0.02f);
    }
    const std::vector<DebugDraw>& Drawn() { return DebugLayer::Of(*world).Drawn(); }
    DeviceInfo saved;
    InputSystem* input = nullptr;
    CheatPanel* panel = nullptr;
};

TEST_F(DebugGuiTest, RecordsEachFramesDrawingInOrder) {
    world->Frame(0.02f);
    world->Frame(0.02f);
    const auto& d = Drawn();
    // One window, six controls in it and the box outside. Two frames have run, so a list that was
    // not cleared would hold 16.
    ASSERT_EQ(d.size(), 8u);  // this frame only
    const DebugDrawKind kinds[] = {DebugDrawKind::Window,        DebugDrawKind::Label,  DebugDrawKind::Button,
                                   DebugDrawKind::Slider,        DebugDrawKind::Toggle, DebugDrawKind::TextField,
                                   DebugDrawKind::SelectionGrid, DebugDrawKind::Box};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(d[i].kind, kinds[i]) << i;
    EXPECT_EQ(d[0].text, "Debug");
    const DebugDraw* label = DebugLayer::Of(*world).Find("Cheats");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, (Rect{110, 110, 200, 20}));  // inside the window
    EXPECT_EQ(label->window, 7);
    EXPECT_EQ(d[7].window, -1);
    EXPECT_EQ(d[6].options, (std::vector<std::string>{"Sun", "Rain", "Fog", "Night"}));
    EXPECT_FLOAT_EQ(d[3].value, 10.f);
}

TEST_F(DebugGuiTest, ControlsAnswerTheMouse) {
    ClickAt({150, 150});  // the Spawn button (110..210, 140..170)
    EXPECT_EQ(panel->spawned, 1);
    ClickAt({400, 150});  // beside it
    EXPECT_EQ(panel->spawned, 1);

    // (160 - 110) / 200 is 0.25, and a quarter of the range 0 to 100 is 25.
    ClickAt({160, 190});  // a quarter along the slider (110..310)
    EXPECT_FLOAT_EQ(panel->speed, 25.f);
    ClickAt({150, 220});  // the toggle
    EXPECT_TRUE(panel->godMode);

    ClickAt({300, 280});  // the grid's second column, first row
    EXPECT_EQ(panel->weather, 1);
    ClickAt({150, 320});  // first column, second row
    EXPECT_EQ(panel->weather, 2);
}

TEST_F(DebugGuiTest, TextFieldTakesTypingWhileFocused) {
    // No field has focus yet, so this text is dropped and must not turn up once the field is
    // clicked.
    input->TypeText("lost");
    world->Frame(0.02f);
    EXPECT_EQ(panel->code, "");
    ClickAt({150, 250});
    // The backspace removes B, leaving AC; then 1234 fills the field to its limit and 5 is
    // refused.
    input->TypeText("AB\bC12345");
    world->Frame(0.02f);
    EXPECT_EQ(panel->code, "AC1234");  // six at most
    input->TypeText("\n");
    world->Frame(0.02f);
    input->TypeText("x");
    world->Frame(0.02f);
    EXPECT_EQ(panel->code, "AC1234");
    EXPECT_NE(DebugLayer::Of(*world).Find("AC1234"), nullptr);
}

TEST_F(DebugGuiTest, SwitchedOffLayerDrawsNothing) {
    DebugLayer::Of(*world).Enabled = false;
    world->Frame(0.02f);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
