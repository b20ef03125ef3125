#include <gtest/gtest.h>

#include "engine/input/ButtonHandler.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/UiTestSupport.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/input/panels/JoyPad.h"
#include "game/input/panels/LookControlsSwitcher.h"
#include "game/input/presets/ThirdPersonInput.h"
#include "game/input/panels/TouchPad.h"

using engine::Vec2;
using game::InputType;

namespace {

// Runs the input step once a frame, as the camera manager does, and notes what it read.
struct InputStep : engine::Component {
    void OnFrame() override {
        game::InputManager& m = game::InputManager::Instance();
        m.GameUpdate();
        aim = m.GetInput(InputType::Aim, false);
        fire = m.GetInput(InputType::Fire, false);
    }
    bool aim = false, fire = false;
};

// The character panel's look controls on a 1920 x 1080 canvas: a free look pad over the right
// half, and the fire button over it, whose own look pad takes over while it is held.
class FireButtonTest : public ui_test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        engine::SceneObject& inputObject = world->CreateObject(game::InputManager::ObjectName);
        inputObject.AddComponent<game::ThirdPersonInput>();
        manager = inputObject.AddComponent<game::InputManager>();
        step = inputObject.AddComponent<InputStep>();

        panel = &Element("Panel", {960, 540}, {1920, 1080});
        engine::SceneObject& lookArea = Element("LookArea", {1440, 540}, {960, 1080}, panel);
        freePad = lookArea.AddComponent<game::TouchPad>();
        freePad->HorizontalAxisName = "Horizontal_R";
        freePad->VerticalAxisName = "Vertical_R";

        fireButton = &Element("Fire", {1700, 300}, {200, 200}, panel);
        fireButton->SetActive(false);
        engine::SceneObject& thumb = Element("Thumb", {1700, 300}, {50, 50}, fireButton);
        engine::SceneObject& base = Element("Base", {1700, 300}, {100, 100}, fireButton);
        thumb.GetComponent<engine::Image>()->CatchesPointers = false;
        base.GetComponent<engine::Image>()->CatchesPointers = false;
        pad = fireButton->AddComponent<game::JoyPad>();
        pad->Thumb = &thumb;
        pad->Base = &base;
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
        pad->PadControlStyle = game::ControlStyle::Look;
        pad->SetEnabled(false);
        fireButton->AddComponent<engine::ButtonHandler>();
        switcher = fireButton->AddComponent<game::LookControlsSwitcher>();
        fireButton->SetActive(true);
        Frame();
    }
    game::InputManager* manager = nullptr;
    InputStep* step = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* fireButton = nullptr;
    game::TouchPad* freePad = nullptr;
    game::JoyPad* pad = nullptr;
    game::LookControlsSwitcher* switcher = nullptr;
};

TEST_F(FireButtonTest, HoldingTheFireButtonAimsFiresAndSteersTheView) {
    EXPECT_EQ(switcher->TouchPad.Get(), freePad);
    EXPECT_TRUE(freePad->Enabled());
    EXPECT_FALSE(step->aim);

    Down(0, {1700, 300});
    EXPECT_TRUE(step->aim);
    EXPECT_TRUE(step->fire);
    EXPECT_FALSE(freePad->Enabled());
    EXPECT_TRUE(pad->Enabled());

    Move(0, {1796, 300});  // 96 px: the look pad's share of the 1920 px screen side
    manager->GameUpdate();  // after the pad's frame step
    EXPECT_NEAR(manager->GetInput(InputType::Rotate, Vec2(0)).x, 0.05f, 1e-5f);
    EXPECT_TRUE(step->fire);

    Up(0);
    EXPECT_FALSE(step->aim);
    EXPECT_FALSE(step->fire);
    EXPECT_TRUE(freePad->Enabled());
    EXPECT_FALSE(pad->Enabled());
    EXPECT_EQ(game::Controls::GetAxis("Horizontal_R"), 0.f);
}

TEST_F(FireButtonTest, SwitchingTheButtonOffMidPressReleasesEverything) {
    Down(0, {1700, 300});
    EXPECT_TRUE(game::Controls::GetButton("Fire"));
    fireButton->SetActive(false);
    EXPECT_FALSE(game::Controls::GetButton("Fire"));
    EXPECT_FALSE(game::Controls::GetButton("Aim"));
    EXPECT_TRUE(freePad->Enabled());
    EXPECT_FALSE(pad->dragging);
    Up(0);
    EXPECT_FALSE(step->fire);
}

// While the button is held the free pad is switched off and hears no release: a look finger
// lifted meanwhile is let go of when the pad comes back on (its record is gone by then), and one
// still down is followed again.
TEST_F(FireButtonTest, TheFreePadComesBackOnlyToALookFingerStillDown) {
    for (const bool liftedMeanwhile : {true, false}) {
        Down(1, {1200, 700});
        Move(1, {1210, 700});
        EXPECT_TRUE(freePad->dragging);
        Down(0, {1700, 300});
        EXPECT_FALSE(freePad->Enabled());
        if (liftedMeanwhile) Up(1);
        Up(0);
        EXPECT_TRUE(freePad->Enabled());
        EXPECT_EQ(freePad->dragging, !liftedMeanwhile) << liftedMeanwhile;
        Move(1, {1306, 700});  // 96 px: the look pad's share of the 1920 px screen side
        EXPECT_NEAR(game::Controls::GetAxis("Horizontal_R"), liftedMeanwhile ? 0.f : 0.05f, 1e-5f) << liftedMeanwhile;
        if (!liftedMeanwhile) Up(1);
        EXPECT_FALSE(freePad->dragging);
        EXPECT_EQ(game::Controls::GetAxis("Horizontal_R"), 0.f);
    }
}

TEST_F(FireButtonTest, MissingPartsAreEachReportedAndSwitchTheSwitcherOff) {
    engine::SceneObject& lone = world->CreateObject("Lone");
    engine::LogCapture log;
    auto* lonely = lone.AddComponent<game::LookControlsSwitcher>();
    EXPECT_TRUE(log.Contains("Can't find TouchPad"));
    EXPECT_TRUE(log.Contains("Can't find JoyPad"));
    EXPECT_TRUE(log.Contains("Can't find ButtonHandler"));
    EXPECT_FALSE(lonely->Enabled());
}

}  // namespace
