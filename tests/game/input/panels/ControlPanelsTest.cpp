/*
 * Tests the on-screen control panels and the manager that switches between them by control or
 * vehicle type. The fixture builds the object path under which the manager is looked up, adds
 * panels to it while it is inactive and activates it last, so that the manager can build its table
 * from the whole tree. A switch closes the open panel, opens the wanted one and keeps the panel
 * switcher in step. Test panels write their hooks to a shared list, whose order the tests compare.
 * Further tests cover sub-panels, delayed get-out buttons and lookups that find no panel.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "game/input/panels/CharacterControlPanel.h"
#include "game/input/Controls.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/input/panels/SubPanels.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "game/shell/MenuPanelManager.h"
#include "support/TestWorld.h"

using game::ControlPanel;
using game::ControlsPanelManager;
using game::ControlsType;
using game::VehicleType;

namespace {

// Points at the list of the running test, because components are made by the world and cannot be
// handed the fixture. It is null outside a test.
std::vector<std::string>* g_calls = nullptr;

// A panel that notes its opens and closes.
class NotingPanel : public ControlPanel {
public:
    // The list is used without a null check, so these panels must be opened and closed only while
    // a test is running.
    void OnOpen() override { g_calls->push_back(Name() + " open"); }
    void OnClose() override { g_calls->push_back(Name() + " close"); }
};

// A panel whose closing destroys the panel holding it, itself included.
class HolderDestroyingPanel : public ControlPanel {
public:
    // This panel is a child of the one destroyed, so it is gone when the call returns; nothing may
    // touch its members afterwards.
    void OnClose() override { Owner().GetWorld().DestroyImmediate(&GetTransform().Parent()->Owner()); }
};

// A control that notes being switched off and on.
struct Watch : engine::Component {
    void OnEnable() override {
        // The check is needed because the world is torn down after the list has been taken away,
        // and that can still switch components off.
        if (g_calls) g_calls->push_back(Owner().Name() + " on");
    }
    void OnDisable() override {
        if (g_calls) g_calls->push_back(Owner().Name() + " off");
    }
};

// "UI/Canvas/Game/Controls" with a panel switcher, built inactive so that the manager's
// creation hook sees the whole tree once it is activated.
class ControlPanelsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_calls = &calls;
        // The names and the nesting form the path by which the manager's Instance finds this
        // object, so they must match exactly.
        engine::SceneObject& ui = world->CreateObject("UI");
        engine::SceneObject& canvas = Child(ui, "Canvas");
        engine::SceneObject& game = Child(canvas, "Game");
        controls = &Child(game, "Controls");
        controls->SetActive(false);
        switcher = controls->AddComponent<game::MenuPanelManager>();
    }
    void TearDown() override {
        // Cleared before the world goes, so that hooks run during the tear-down do not write to
        // the list.
        g_calls = nullptr;
        WorldTest::TearDown();
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    // Adds a panel below the controls object or below another parent. The animator is required
    // because the panel switcher refers to panels by their animators. The type is set while the
    // tree is still inactive, before the manager reads it for its table.
    template <class T = NotingPanel>
    T& Panel(const std::string& name, ControlsType type, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Child(parent ? *parent : *controls, name);
        o.AddComponent<engine::Animator>();
        T& p = *o.AddComponent<T>();
        p.ControlsType = type;
        return p;
    }
    // Brings the built tree to life with one panel open. All panels must exist by now, since the
    // table is made when the tree is activated.
    ControlsPanelManager& Start(ControlPanel& first) {
        switcher->FirstOpen = first.GetComponent<engine::Animator>();
        // Only direct children are switched off, so sub-panels keep their own state and a test
        // hides them itself.
        for (engine::Transform* t : controls->GetTransform().Children())
            if (&t->Owner() != &first.Owner()) t->Owner().SetActive(false);
        auto* m = controls->AddComponent<ControlsPanelManager>();
        controls->SetActive(true);
        Frames(1);
        // Drops the notes of the first opening, so a test sees only its own switches.
        calls.clear();
        return *m;
    }
    // Goes through Instance, so it needs the object path to be intact.
    ControlPanel* Active() { return ControlsPanelManager::Instance()->activePanel.Get(); }

    std::vector<std::string> calls;
    engine::SceneObject* controls = nullptr;
    game::MenuPanelManager* switcher = nullptr;
};

TEST_F(ControlPanelsTest, EveryVehicleKindOpensItsPanelOrNone) {
    auto& character = Panel("Character", ControlsType::Character);
    Panel("Car", ControlsType::Car);
    Panel("Moto", ControlsType::Moto);
    Panel("Bike", ControlsType::Bike);
    Panel("Tank", ControlsType::Tank);
    Panel("Copter", ControlsType::Copter);
    Panel("Mech", ControlsType::Mech);
    Start(character);
    struct Case {
        VehicleType vehicle;
        const char* panel;  // the panel open afterwards
    };
    // The order of the rows matters. None, Any, Boat and Plane have no panel of their own and
    // leave the previous row's panel open: Boat, for example, expects Bike because Bicycle came
    // just before it.
    const Case cases[] = {{VehicleType::Car, "Car"},       {VehicleType::None, "Car"},
                          {VehicleType::Motorbike, "Moto"}, {VehicleType::Any, "Moto"},
                          {VehicleType::Bicycle, "Bike"},  {VehicleType::Boat, "Bike"},
                          {VehicleType::Tank, "Tank"},     {VehicleType::Plane, "Tank"},
                          {VehicleType::Copter, "Copter"}, {VehicleType::Mech, "Mech"}};
    for (const Case& c : cases) {
        game::Controls::SetControlsByVehicle(c.vehicle);
        EXPECT_EQ(Active()->Name(), c.panel) << engine::EnumName(c.vehicle);
        EXPECT_TRUE(Active()->Owner().ActiveSelf());
        // The switcher must name the same panel as the manager, or the next switch would start
        // from the wrong one.
        EXPECT_EQ(switcher->GetCurrentPanel(), Active()->GetComponent<engine::Animator>());
    }
}

TEST_F(ControlPanelsTest, ASwitchClosesOpensAndAnimatesInOrder) {
    auto& character = Panel("Character", ControlsType::Character);
    auto& car = Panel("Car", ControlsType::Car);
    ControlsPanelManager& m = Start(character);
    EXPECT_EQ(Active(), &character);
    m.SwitchPanel(ControlsType::Car);
    // The old panel hears of its closing before the new one opens, so controls shared by two
    // panels are released first.
    EXPECT_EQ(calls, (std::vector<std::string>{"Character close", "Car open"}));
    EXPECT_FALSE(character.Owner().ActiveSelf());
    EXPECT_TRUE(car.GetComponent<engine::Animator>()->Owner().ActiveSelf());
    EXPECT_EQ(switcher->GetCurrentPanel(), car.GetComponent<engine::Animator>());
}

TEST_F(ControlPanelsTest, SwitchingToTheOpenPanelOnlyRestartsIt) {
    auto& character = Panel("Character", ControlsType::Character);
    ControlsPanelManager& m = Start(character);
    Child(character.Owner(), "Stick").AddComponent<Watch>();
    // Adding the watch to an active panel may already note an "on", which is not part of the
    // switch.
    calls.clear();
    m.SwitchPanel(ControlsType::Character);
    // A control on the panel was switched off and on again; no close or open ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"Stick off", "Stick on"}));
    EXPECT_TRUE(character.Owner().ActiveSelf());
}

TEST_F(ControlPanelsTest, ATypeWithoutAPanelIsLoggedAndChangesNothing) {
    auto& character = Panel("Character", ControlsType::Character);
    ControlsPanelManager& m = Start(character);
    engine::LogCapture log;
    m.SwitchSubPanel(ControlsType::OnFly, 1);
    EXPECT_TRUE(log.Contains("OnFly"));
    // The missing type is found before anything is closed, so the player is not left without
    // controls.
    EXPECT_EQ(Active(), &character);
    EXPECT_TRUE(character.Owner().ActiveSelf());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ControlPanelsTest, TheTableSkipsSubPanelsAndASecondPanelOfAType) {
    auto& character = Panel<game::SubPanelsController>("Character", ControlsType::Character);
    Panel<game::SubCharacterPanel>("Walk", ControlsType::OnFoot, &character.Owner());
    auto& car = Panel("Car", ControlsType::Car);
    auto& second = Panel("SecondCar", ControlsType::Car);
    second.Owner().SetActive(false);
    // Set up before Start, because the duplicate is reported while the table is being built.
    engine::LogCapture log;
    ControlsPanelManager& m = Start(character);
    EXPECT_TRUE(log.Contains("SecondCar"));
    // Only Character and Car are entered. The first Car panel keeps the place and the second is
    // named in the log; Car itself is inactive at that moment and is still found.
    EXPECT_EQ(m.panels.size(), 2u);
    EXPECT_EQ(m.panels.at(ControlsType::Car).Get(), &car);
    EXPECT_FALSE(m.panels.contains(ControlsType::OnFoot));
    EXPECT_EQ(m.GetControlPanel(ControlsType::Car), &car.GetTransform());
    EXPECT_EQ(m.GetControlPanel(ControlsType::Tank), nullptr);
}

TEST_F(ControlPanelsTest, SubPanelsOpenFromAnotherPanel) {
    auto& character = Panel<game::SubPanelsController>("Character", ControlsType::Character);
    // The character panel is a controller that notes nothing, so only its two sub-panels and the
    // car appear in the list.
    auto& walk = Panel("Walk", ControlsType::OnFoot, &character.Owner());
    auto& fly = Panel("Fly", ControlsType::OnFly, &character.Owner());
    // The position in this list is the index used for switching: 0 is Walk, 1 is Fly.
    character.ControlPanels = {&walk.Owner(), &fly.Owner()};
    auto& car = Panel("Car", ControlsType::Car);
    ControlsPanelManager& m = Start(character);
    fly.Owner().SetActive(false);
    m.SwitchPanel(ControlsType::Car);
    calls.clear();

    // The controller's panel is opened first and the sub-panel second. The car closes, then Walk,
    // which was current at index 0, gives way to Fly.
    game::Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Car close", "Walk close", "Fly open"}));
    EXPECT_FALSE(walk.Owner().ActiveSelf());
    EXPECT_TRUE(fly.Owner().ActiveSelf());
    EXPECT_EQ(character.currentPanelIndex, 1);
    (void)car;

    calls.clear();
    // With two entries the valid indices are 0 and 1. Asking for the current one or for one
    // outside the list must run no hook.
    character.OnOpen(1);  // the current one
    character.OnOpen(2);  // one past the list
    character.OnOpen(-1);
    EXPECT_TRUE(calls.empty());
}

// Switching sub-panels runs their hooks, which may destroy the controller and its list: the
// switch ends there, touching nothing gone.
TEST_F(ControlPanelsTest, ASubPanelSwitchEndsWhenAHookDestroysTheController) {
    auto& character = Panel<game::SubPanelsController>("Character", ControlsType::Character);
    auto& walk = Panel<HolderDestroyingPanel>("Walk", ControlsType::OnFoot, &character.Owner());
    auto& fly = Panel("Fly", ControlsType::OnFly, &character.Owner());
    character.ControlPanels = {&walk.Owner(), &fly.Owner()};
    Start(character);
    fly.Owner().SetActive(false);
    calls.clear();
    // A reference that turns null when its target is destroyed. After OnOpen it is the only way to
    // ask about the controller, as the plain reference no longer refers to a live object.
    const engine::Ref<game::SubPanelsController> holder(&character);
    // Leaving Walk runs its OnClose, which destroys the character panel together with both
    // sub-panels. The switch must notice this before it goes on to Fly.
    character.OnOpen(1);
    EXPECT_FALSE(holder.Get());
    EXPECT_TRUE(calls.empty()) << "the flight panel went with its holder, unopened";
}

TEST_F(ControlPanelsTest, AStartWithoutAnOpenPanelFailsWithItsMessage) {
    // It has an animator, so the switcher can point at it, but neither a panel nor a nested
    // switcher, so the search has nowhere to go.
    engine::SceneObject& empty = Child(*controls, "Empty");
    auto* animator = empty.AddComponent<engine::Animator>();
    switcher->FirstOpen = animator;
    // The tree stays inactive, so the lookup is called directly here and not through the manager's
    // creation.
    auto* m = controls->AddComponent<ControlsPanelManager>();
    EXPECT_THROW(
        {
            try {
                m->GetControlPanel(switcher);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Can't find ControlPanel component or MenuPanelManager");
                // Thrown again so that the surrounding EXPECT_THROW sees it; the inner catch is
                // there only to compare the message.
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(ControlPanelsTest, ThePanelIsFoundThroughAChainOfSwitchers) {
    engine::SceneObject& nested = Child(*controls, "Nested");
    auto* inner = nested.AddComponent<game::MenuPanelManager>();
    nested.AddComponent<engine::Animator>();
    auto& panel = Panel("Character", ControlsType::Character, &nested);
    // The outer switcher opens Nested, which holds no panel but a switcher of its own. The search
    // goes on through that one to Character.
    inner->FirstOpen = panel.GetComponent<engine::Animator>();
    switcher->FirstOpen = nested.GetComponent<engine::Animator>();
    auto* m = controls->AddComponent<ControlsPanelManager>();
    EXPECT_EQ(m->GetControlPanel(switcher), &panel);
}

TEST_F(ControlPanelsTest, WithoutTheControlsObjectTheSwitchesDoNothing) {
    // Moving the object out of its parents breaks the path, so Instance finds nothing. The two
    // calls after it must simply return.
    controls->GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(ControlsPanelManager::Instance(), nullptr);
    game::Controls::SetControlsByType(ControlsType::Car);
    game::Controls::SetControlsSubPanel(ControlsType::Character, 1);
}

TEST_F(ControlPanelsTest, GetOutButtonsShowAfterTheGetInAnimation) {
    auto& character = Panel("Character", ControlsType::Character);
    auto& bike = Panel<game::BikeControlPanel>("Bike", ControlsType::Bike);
    bike.GetInAnimationLength = 1.f;
    bike.GetOutButton = &Child(bike.Owner(), "GetOut");
    auto& heli = Panel<game::HelicopterControlPanel>("Copter", ControlsType::Copter);
    heli.GetOutButton = &Child(heli.Owner(), "GetOut");
    bike.GetOutButton->SetActive(false);
    heli.GetOutButton->SetActive(false);
    ControlsPanelManager& m = Start(character);

    m.SwitchPanel(ControlsType::Bike);
    EXPECT_FALSE(bike.GetOutButton->ActiveSelf());
    // At 60 frames a second, 54 frames stay below the 1 s delay and nine more reach 63 frames, or
    // 1.05 s.
    Frames(54);  // 0.9 s
    EXPECT_FALSE(bike.GetOutButton->ActiveSelf());
    Frames(9);
    EXPECT_TRUE(bike.GetOutButton->ActiveSelf());

    m.SwitchPanel(ControlsType::Copter);
    // Closing the bike panel hides its button again, so the next boarding starts without it.
    EXPECT_FALSE(bike.GetOutButton->ActiveSelf());
    // 294 frames make 4.9 s and nine more make 5.05 s. The helicopter's delay of about five
    // seconds is its own, as the test sets no length for it.
    Frames(60 * 4 + 54);
    EXPECT_FALSE(heli.GetOutButton->ActiveSelf());
    Frames(9);
    EXPECT_TRUE(heli.GetOutButton->ActiveSelf());
}

TEST_F(ControlPanelsTest, AGetOutButtonNeverShowsEarlyAndAReopenedPanelStillShowsIt) {
    auto& character = Panel("Character", ControlsType::Character);
    auto& bike = Panel<game::BikeControlPanel>("Bike", ControlsType::Bike);
    bike.GetInAnimationLength = 1.f;
    bike.GetOutButton = &Child(bike.Owner(), "GetOut");
    // The button is left active here, so the first check below also shows that the opening hides
    // it.
    ControlsPanelManager& m = Start(character);

    // Closed and opened again within the delay: the second opening counts from its own start.
    m.SwitchPanel(ControlsType::Bike);
    Frames(30);
    m.SwitchPanel(ControlsType::Character);
    m.SwitchPanel(ControlsType::Bike);
    Frames(45);  // 1.25 s after the first opening, 0.75 s after the second
    EXPECT_FALSE(bike.GetOutButton->ActiveSelf());
    // 63 frames after the second opening, or 1.05 s.
    Frames(18);
    EXPECT_TRUE(bike.GetOutButton->ActiveSelf());

    // A switch to the open panel restarts it without an opening: the button still shows on time.
    m.SwitchPanel(ControlsType::Character);
    m.SwitchPanel(ControlsType::Bike);
    Frames(30);
    m.SwitchPanel(ControlsType::Bike);
    Frames(24);
    // 30 and 24 frames make 0.9 s since the opening; nine more make 1.05 s. Only 33 frames, or
    // 0.55 s, have then passed since the restart, so the delay is counted from the opening and
    // switching the panel off and on must not lose it.
    EXPECT_FALSE(bike.GetOutButton->ActiveSelf());
    Frames(9);
    EXPECT_TRUE(bike.GetOutButton->ActiveSelf());
}

TEST_F(ControlPanelsTest, VehiclePanelsSwitchTheirControls) {
    engine::SceneObject& parts = world->CreateObject("Parts");
    // Enabled reads the component's own switch, so the controls can be checked while the object
    // holding them stays inactive.
    parts.SetActive(false);
    auto* aim = parts.AddComponent<game::JoyPad>();
    auto* rotate = parts.AddComponent<game::TouchPad>();
    auto* move = parts.AddComponent<game::Joystick>();
    auto& character = Panel("Character", ControlsType::Character);
    auto& heli = Panel<game::HelicopterControlPanel>("Copter", ControlsType::Copter);
    heli.AimJoystick = aim;
    heli.RotatePad = rotate;
    heli.MoveJoystick = move;
    auto& mech = Panel<game::MechControlPanel>("Mech", ControlsType::Mech);
    mech.RotateLeft = &Child(mech.Owner(), "Left");
    mech.RotateRight = &Child(mech.Owner(), "Right");
    mech.RotateLeft->SetActive(false);
    mech.RotateRight->SetActive(false);
    auto& car = Panel<game::CarControlPanel>("Car", ControlsType::Car);
    engine::SceneObject& pedals = Child(car.Owner(), "Pedals");
    // No field of the car panel is set to this stick, and its object is inactive. The panel has to
    // find it among its children by itself.
    auto* carStick = pedals.AddComponent<game::Joystick>();
    pedals.SetActive(false);
    ControlsPanelManager& m = Start(character);

    m.SwitchPanel(ControlsType::Copter);  // its first activation registers it
    EXPECT_EQ(&game::HelicopterControlPanel::Instance(), &heli);
    // Opening the helicopter panel turns the aiming stick off and the rotate pad and move stick
    // on; leaving it turns those two off again.
    EXPECT_FALSE(aim->Enabled());
    EXPECT_TRUE(rotate->Enabled());
    EXPECT_TRUE(move->Enabled());
    m.SwitchPanel(ControlsType::Mech);
    EXPECT_FALSE(rotate->Enabled());
    EXPECT_FALSE(move->Enabled());
    ASSERT_EQ(game::MechControlPanel::Instance(), &mech);
    // The side buttons stay hidden when the panel opens and appear only on this call; closing the
    // panel hides them.
    game::MechControlPanel::Instance()->EnableToSideRotationButtons();
    EXPECT_TRUE(mech.RotateLeft->ActiveSelf());
    EXPECT_TRUE(mech.RotateRight->ActiveSelf());
    m.SwitchPanel(ControlsType::Car);
    EXPECT_FALSE(mech.RotateLeft->ActiveSelf());
    EXPECT_TRUE(carStick->Enabled());
    m.SwitchPanel(ControlsType::Character);
    EXPECT_FALSE(carStick->Enabled());
}

// Runs without a world, so no panel is registered. It also relies on the panels of earlier tests
// having given up their registration when they were destroyed.
TEST(VehiclePanelInstanceTest, MissingPanelsAreLoggedOrThrowTheirMessages) {
    {
        // A mech boards without its panel: no exception may cross the boarding.
        engine::LogCapture log;
        EXPECT_EQ(game::MechControlPanel::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MechControlPanel is not initialized"));
    }
    try {
        // This one returns a reference and cannot answer null, so it throws; the mech and tank
        // lookups return pointers. FAIL marks the test as failed if no exception comes.
        game::HelicopterControlPanel::Instance();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "HelicopterControlPanel is not initialized");
    }
    EXPECT_EQ(game::TankControlPanel::Instance(), nullptr);
}

}  // namespace
