/*
 * Tests the manager that gathers player input into typed slots once per step. A step lets the
 * active preset write its values, and game code then reads them by slot type, passing a default
 * that is returned when the slot is not valid or holds another kind of value. Presets are
 * components on the manager's own object and must be added before it. The tests press virtual
 * buttons and axes, call GameUpdate by hand and check the slots, the switching of groups and
 * presets, and the set-up chosen at start.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/input/presets/CustomInput.h"
#include "game/input/InputManager.h"
#include "game/input/presets/InputWrapper.h"
#include "game/input/touch/MobileControls.h"
#include "game/input/presets/ThirdPersonInput.h"
#include "support/TestWorld.h"

using engine::Vec2;
using game::InputGroup;
using game::InputManager;
using game::InputPreset;
using game::InputType;

namespace {

// A preset that counts its updates and writes nothing.
class CountingInput : public game::GameInput {
public:
    game::InputPreset PresetType() const override { return kind; }
    void UpdateInput(game::InputArray&) override { ++updates; }
    // Writable, so that the same class can stand for an FPS or an RTS preset; a test that wants
    // another kind changes it before adding the manager.
    game::InputPreset kind = InputPreset::FPS;
    int updates = 0;
};

class InputManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Device data and the cursor lock are global, so they are reset both before and after a
        // test.
        engine::Device() = engine::DeviceInfo{};
        game::CursorLocking::IsLocked = false;
    }
    void TearDown() override {
        engine::Device() = engine::DeviceInfo{};
        game::CursorLocking::IsLocked = false;
        WorldTest::TearDown();
    }
    // The manager on its own object, after the presets (the manager collects them at creation).
    InputManager& MakeManager(bool withCounting = false) {
        engine::SceneObject& o = world->CreateObject(InputManager::ObjectName);
        // Added first; the tests expect this preset to be the active one on a new manager.
        third = o.AddComponent<game::ThirdPersonInput>();
        if (withCounting) counting = o.AddComponent<CountingInput>();
        return *o.AddComponent<InputManager>();
    }
    engine::VirtualInput& Virtual() { return engine::InputSystem::Of(*world).Virtual(); }
    game::ThirdPersonInput* third = nullptr;
    CountingInput* counting = nullptr;
};

TEST_F(InputManagerTest, SlotsStartInvalidEnabledAndTypedByIndex) {
    InputManager& m = MakeManager();
    EXPECT_EQ(InputManager::Registered(), &m);
    for (int i = 0; i < game::InputSlotCount; ++i) {
        const game::Input* slot = m.GetInput(InputType(i));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(int(slot->Type), i);
        EXPECT_FALSE(slot->Valid);
        EXPECT_TRUE(slot->Enabled);
        // A slot that has not been written holds no value kind at all, not a false or a zero.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(slot->Value));
    }
    EXPECT_EQ(m.GetInputPresetCurrent(), third);
    // 19 names no slot, and the lookup answers null instead of reading past the array.
    EXPECT_EQ(m.GetInput(InputType(19)), nullptr);
}

TEST_F(InputManagerTest, ThePhonePresetFillsItsSlotsAndLeavesTheOthersToTheDefaults) {
    InputManager& m = MakeManager();
    m.GameUpdate();
    // The default passed is true and the answer is false, so the value must come from the filled
    // slot. The preset fills its button slots even though no button has been pressed or created.
    for (InputType t : {InputType::Reset, InputType::Aim, InputType::Fire, InputType::Crouch, InputType::Walk,
                        InputType::Sprint, InputType::Jump, InputType::ShootRope, InputType::MeleeArm,
                        InputType::MeleeFoot, InputType::Fly, InputType::Action}) {
        EXPECT_TRUE(m.GetInput(t)->Valid) << int(t);
        EXPECT_FALSE(m.GetInput(t, true)) << int(t);
    }
    for (InputType t : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::WaypointPos, InputType::InputLast})
        EXPECT_FALSE(m.GetInput(t)->Valid) << int(t);
    // Die is not filled by this preset, so the caller's default comes back.
    EXPECT_TRUE(m.GetInput(InputType::Die, true));
    // Move is filled with zero although no axis exists, so the default (7, 7) is not used.
    EXPECT_EQ(m.GetInput(InputType::Move, Vec2(7, 7)), Vec2(0, 0));
    EXPECT_TRUE(m.IsValid);
}

TEST_F(InputManagerTest, ButtonsAreHeldStatesAndTheJabAndCrossAreMelee) {
    InputManager& m = MakeManager();
    for (const char* name : {"Jab", "Cross", "Fly"}) Virtual().PressButton(name);
    m.GameUpdate();
    // Each default is the opposite of the expected answer here, so an unfilled slot would fail the
    // check.
    EXPECT_TRUE(m.GetInput(InputType::MeleeArm, false));
    EXPECT_TRUE(m.GetInput(InputType::MeleeFoot, false));
    EXPECT_TRUE(m.GetInput(InputType::Fly, false));
    Frames(2);  // long past the frame they went down
    m.GameUpdate();
    EXPECT_TRUE(m.GetInput(InputType::MeleeArm, false));
    // Releasing only Jab separates the two: the arm slot drops while the foot slot, fed by Cross,
    // stays held.
    Virtual().ReleaseButton("Jab");
    m.GameUpdate();
    EXPECT_FALSE(m.GetInput(InputType::MeleeArm, true));
    EXPECT_TRUE(m.GetInput(InputType::MeleeFoot, false));
}

TEST_F(InputManagerTest, SwitchingTheCharacterGroupOffKeepsTheCameraGroup) {
    InputManager& m = MakeManager();
    auto horizontal = Virtual().CreateAxis("Horizontal");
    horizontal->Update(1);
    Virtual().PressButton("Jump");
    // Switched off before the step, since the flag acts when slots are filled; Jump stays pressed
    // throughout, so its absence comes from the group alone.
    m.EnableInputGroup(InputGroup::Character, false);
    m.GameUpdate();
    EXPECT_FALSE(m.GetInput(InputType::Jump, false));
    EXPECT_FALSE(m.GetInput(InputType::Jump)->Valid);
    // The axis is pushed to 1 but the bound is 0.4, which leaves room for a smoothed first step,
    // such as the 0.40407 that the filter tests expect for ten samples and 0.6.
    EXPECT_GT(m.GetInput(InputType::Move, Vec2(0)).x, 0.4f);
    EXPECT_TRUE(m.GetInput(InputType::Reset)->Valid);

    m.EnableInputGroup(InputGroup::None, true);  // does nothing
    m.GameUpdate();
    EXPECT_FALSE(m.GetInput(InputType::Jump, false));
    m.EnableInputGroup(InputGroup::Character, true);
    m.GameUpdate();
    EXPECT_TRUE(m.GetInput(InputType::Jump, false));

    m.EnableInputGroup(InputGroup::All, false);
    for (const game::Input& slot : m.GetInputArray()) EXPECT_FALSE(slot.Enabled);
    m.EnableInputGroup(InputGroup::CameraMove, true);
    // The camera move group covers the slots 0 to 5; enabling it must not bring back any of the
    // others.
    for (int i = 0; i < game::InputSlotCount; ++i) EXPECT_EQ(m.GetInputArray()[size_t(i)].Enabled, i <= 5) << i;
}

TEST_F(InputManagerTest, GetInputIgnoresEnabledAndAnswersTheDefaultForAnotherKind) {
    InputManager& m = MakeManager();
    m.GameUpdate();
    // Disabled after the step, so the values written in it are still there to be read.
    m.EnableInputGroup(InputGroup::All, false);
    EXPECT_EQ(m.GetInput(InputType::Move, Vec2(5, 5)), Vec2(0, 0));  // still valid from the frame

    engine::LogCapture log;
    EXPECT_TRUE(m.GetInput(InputType::Fire, true) == false);
    // Fire holds a bool. Asking for a vector or a float answers the caller's default and logs an
    // error, but only the first of the two mismatches is logged, so a read repeated every frame
    // does not flood the log.
    EXPECT_EQ(m.GetInput(InputType::Fire, Vec2(3, 3)), Vec2(3, 3));
    EXPECT_EQ(m.GetInput(InputType::Fire, 2.5f), 2.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // once for the slot
}

TEST_F(InputManagerTest, TheMouseLooksOnlyWhileThePadIsStillAndTheCursorLocked) {
    InputManager& m = MakeManager();
    auto lookX = Virtual().CreateAxis("Horizontal_R");
    auto mouseX = Virtual().CreateAxis("Mouse X");
    mouseX->Update(0.7f);

    struct Case {
        float pad;
        bool locked;
        float expected;
    };
    // The mouse stays at 0.7 in all three cases. With the pad at 0.2 the result is 0.2 and not
    // 0.9: the pad replaces the mouse and is not added to it. The default of 9 would show up if
    // the slot were not filled.
    for (const Case& c : {Case{0, true, 0.7f}, Case{0, false, 0}, Case{0.2f, true, 0.2f}}) {
        lookX->Update(c.pad);
        game::CursorLocking::IsLocked = c.locked;
        m.GameUpdate();
        EXPECT_FLOAT_EQ(m.GetInput(InputType::Rotate, Vec2(9)).x, c.expected) << c.pad << " " << c.locked;
    }
}

TEST_F(InputManagerTest, AWrittenPresetKindSwitchesOnTheNextStep) {
    InputManager& m = MakeManager(true);
    m.GameUpdate();
    EXPECT_EQ(counting->updates, 0);
    // Writing the field only states a wish; the active preset changes in the next GameUpdate.
    // SetInputPreset, used further down, switches at once.
    m.InputPreset = InputPreset::FPS;
    EXPECT_EQ(m.GetInputPresetCurrent(), third);
    m.GameUpdate();
    EXPECT_EQ(m.GetInputPresetCurrent(), counting);
    // The new preset is already updated in the step that switches to it.
    EXPECT_EQ(counting->updates, 1);
    // The switching step still cleared the slots the phone preset had filled.
    EXPECT_FALSE(m.GetInput(InputType::Fire)->Valid);

    m.SetInputPreset(InputPreset::Orbit);  // no such preset: nothing changes
    EXPECT_EQ(m.GetInputPresetCurrent(), counting);
    EXPECT_EQ(m.InputPreset, InputPreset::FPS);
    m.SetInputPreset(InputPreset::ThirdPerson);
    EXPECT_EQ(m.GetInputPresetCurrent(), third);
}

TEST_F(InputManagerTest, AnAbsentWantedKindKeepsTheActivePresetWithoutLooping) {
    InputManager& m = MakeManager();
    m.InputPreset = InputPreset::RTS;
    // Two steps, because the unmet wish is still there in the second one; the old preset must go
    // on filling its slots in both.
    m.GameUpdate();
    m.GameUpdate();
    EXPECT_EQ(m.GetInputPresetCurrent(), third);
    EXPECT_TRUE(m.GetInput(InputType::Fire)->Valid);
}

TEST_F(InputManagerTest, TheCustomPresetKeepsItsSlotsAndIgnoresEnabled) {
    engine::SceneObject& o = world->CreateObject(InputManager::ObjectName);
    auto* custom = o.AddComponent<game::CustomInput>();
    auto* m = o.AddComponent<InputManager>();
    m->SetInputPreset(InputPreset::Custom);
    m->InputPreset = InputPreset::Custom;
    // With every slot disabled, values from an ordinary preset would not become valid; those
    // handed to the custom preset still do.
    m->EnableInputGroup(InputGroup::All, false);
    custom->OnFire(true);
    custom->OnMove({0.5f, 0});
    custom->OnZoom(2);
    // The second step has no new calls before it, so the values must survive the clearing at its
    // beginning.
    m->GameUpdate();
    m->GameUpdate();
    EXPECT_TRUE(m->GetInput(InputType::Fire, false));
    EXPECT_EQ(m->GetInput(InputType::Move, Vec2(0)), Vec2(0.5f, 0));
    EXPECT_EQ(m->GetInput(InputType::Zoom, 0.f), 2.f);
}

// One row of the start table: editor and isCheck go in; the preset kind, the MobileInput flag and
// whether a MobileControls host is registered are expected to come out.
struct StartCase {
    bool editor;
    bool isCheck;
    InputPreset expected;
    bool mobile;
    bool hostMade;
};

// Takes the set-up and tear-down from the fixture and the row from the parameter interface.
class InputManagerStartTest : public InputManagerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(InputManagerStartTest, TheStartPicksTheSetUpOfTheBuild) {
    const StartCase& c = GetParam();
    engine::Device().isEditor = c.editor;
    engine::SceneObject& o = world->CreateObject(InputManager::ObjectName);
    o.AddComponent<game::ThirdPersonInput>();
    auto* fps = o.AddComponent<CountingInput>();
    auto* rts = o.AddComponent<CountingInput>();
    // Changed before the manager is added, so that it collects one FPS and one RTS preset from the
    // same class.
    rts->kind = InputPreset::RTS;
    auto* m = o.AddComponent<InputManager>();
    m->isCheck = c.isCheck;
    m->InputPreset = InputPreset::RTS;
    // RTS is active before the start runs, so an RTS result means that the start left the choice
    // alone.
    m->SetInputPreset(InputPreset::RTS);
    // The first frame runs the manager's start, which reads the device data and isCheck set above.
    Frames(1);
    EXPECT_EQ(m->InputPreset, c.expected);
    EXPECT_EQ(m->GetInputPresetCurrent()->PresetType(), c.expected);
    EXPECT_EQ(m->MobileInput, c.mobile);
    EXPECT_EQ(game::MobileControls::Registered() != nullptr, c.hostMade);
    if (c.expected == InputPreset::FPS) {
        // Two presets share this class, so the pointer shows that the FPS one was taken.
        EXPECT_EQ(m->GetInputPresetCurrent(), fps);
    }
    m->GameUpdate();
    EXPECT_EQ(game::InputWrapper::Mobile, c.mobile);
}

// When editor and isCheck agree, the start makes the mobile host and picks a preset: ThirdPerson
// with mobile input if both are false, FPS without it if both are true. When they differ, the
// preset set before stays and no host is made.
INSTANTIATE_TEST_SUITE_P(Builds, InputManagerStartTest,
                         testing::Values(StartCase{false, false, InputPreset::ThirdPerson, true, true},
                                         StartCase{true, true, InputPreset::FPS, false, true},
                                         StartCase{true, false, InputPreset::RTS, false, false},
                                         StartCase{false, true, InputPreset::RTS, false, false}));

TEST_F(InputManagerTest, InstanceFindsOrMakesTheManagerUnderTheCameraRoot) {
    InputManager& made = InputManager::Instance();
    EXPECT_EQ(made.Owner().Name(), "CameraInput");
    EXPECT_EQ(made.Owner().GetTransform().Parent()->Owner().Name(), "GameCamera");
    // The second call must find the manager made by the first, not make another one.
    EXPECT_EQ(&InputManager::Instance(), &made);
    // No preset on a made manager: the step runs and fills nothing.
    made.GameUpdate();
    EXPECT_FALSE(made.GetInput(InputType::Fire)->Valid);
}

}  // namespace
