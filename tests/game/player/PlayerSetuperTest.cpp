// The set-up of a hero model: the camera, map and upgrade screen follow it, and it borrows the
// default model's on-screen widgets, showing the buttons of its own abilities and, when it
// transforms, the transformation buttons in place of the get-in and get-out buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/platform/LogCapture.h"
#include "game/input/panels/ControlPanel.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/player/PlayerSetuper.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/SuperKick.h"
#include "game/progress/upgrades/UpgradeManager.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/MiniMap.h"
#include "game/shell/UIGame.h"
#include "game/shell/UISetUpHelper.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::ControlsType;
using game::PlayerSetuperHelper;
using hero_testing::PlayerTest;

// The game interface: the character controls' transformation and get-in buttons, and the
// vehicle panels (the bicycle's too) with their transformation and get-out buttons.
class PlayerSetuperTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Ground();
        ui = &world->CreateObject("UI");
        ui->AddComponent<game::UIGame>();
        engine::SceneObject& game = Child(Child(*ui, "Canvas"), "Game");
        engine::SceneObject& controls = Child(game, "Controls");
        controls.SetActive(false);
        controls.AddComponent<game::MenuPanelManager>();
        engine::SceneObject& onGround = Child(Child(controls, "Character"), "OnGroundControls");
        transformation = &Child(onGround, "Transformation");
        getIn = &Child(onGround, "GetInButton");
        for (const auto& [type, name] : std::vector<std::pair<ControlsType, std::string>>{
                 {ControlsType::Moto, "Moto"}, {ControlsType::Car, "Car"}, {ControlsType::Copter, "Copter"},
                 {ControlsType::Mech, "Mech"}, {ControlsType::Tank, "Tank"}, {ControlsType::Bike, "Bike"}}) {
            engine::SceneObject& panel = Child(controls, name);
            panel.AddComponent<engine::Animator>();
            panel.AddComponent<game::ControlPanel>()->ControlsType = type;
            Child(panel, "Transformation");
            Child(panel, "GetOutButton");
            panels.push_back(&panel);
        }
        controls.AddComponent<game::ControlsPanelManager>();
        controls.SetActive(true);

        PlayerHero();
        defaults = hero->GetComponent<PlayerSetuperHelper>();
        engine::SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("Hero");
        model = &world->Instantiate(*tpl, glm::vec3(4.f, 0.f, 0.f), engine::Quaternion::Identity);
        record = model->GetComponent<PlayerSetuperHelper>();
        ASSERT_NE(defaults, nullptr);
        ASSERT_NE(record, nullptr);
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    bool Shown(engine::SceneObject& panel, const char* child) const {
        return panel.GetTransform().FindChild(child)->Owner().ActiveSelf();
    }
    engine::SceneObject* Panel(const char* name) const {
        for (engine::SceneObject* p : panels)
            if (p->Name() == name) return p;
        return nullptr;
    }

    engine::SceneObject* ui = nullptr;
    engine::SceneObject* transformation = nullptr;
    engine::SceneObject* getIn = nullptr;
    std::vector<engine::SceneObject*> panels;
    PlayerSetuperHelper* defaults = nullptr;
    PlayerSetuperHelper* record = nullptr;
    engine::SceneObject* model = nullptr;
};

// A model that cannot transform shows get-in and get-out and no transformation button; one that
// transforms on the car shows the transformation button on the character controls and the car
// panel only, and no get-in or get-out. The bicycle panel is never touched.
TEST_F(PlayerSetuperTest, TransformationButtonsReplaceGetInAndGetOut) {
    Panel("Bike")->GetTransform().FindChild("GetOutButton")->Owner().SetActive(false);
    struct Case {
        std::vector<ControlsType> transforms;
        bool characterTransformation, getInShown, getOutShown;
        std::vector<std::string> transformationPanels;
    };
    const Case cases[] = {
        {{}, false, true, true, {}},
        {{ControlsType::Car}, true, false, false, {"Car"}},
        {{ControlsType::Car, ControlsType::Bike}, true, false, false, {"Car"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transforms.size());
        record->TransformationControlsPanels = c.transforms;
        game::PlayerSetuper::SetUpUI(*record, *defaults);
        EXPECT_EQ(transformation->ActiveSelf(), c.characterTransformation);
        EXPECT_EQ(getIn->ActiveSelf(), c.getInShown);
        for (const char* name : {"Moto", "Car", "Copter", "Mech", "Tank"}) {
            SCOPED_TRACE(name);
            const bool listed = std::find(c.transformationPanels.begin(), c.transformationPanels.end(), name) !=
                                c.transformationPanels.end();
            EXPECT_EQ(Shown(*Panel(name), "Transformation"), listed);
            EXPECT_EQ(Shown(*Panel(name), "GetOutButton"), c.getOutShown);
        }
        EXPECT_TRUE(Shown(*Panel("Bike"), "Transformation"));
        EXPECT_FALSE(Shown(*Panel("Bike"), "GetOutButton"));
    }
}

// The new model borrows the default one's widgets; its rope and fly buttons show exactly when
// it has those abilities, also when the default hero had them.
TEST_F(PlayerSetuperTest, TheModelBorrowsTheWidgetsAndShowsOnlyItsAbilities) {
    game::AnimationController* own = defaults->AnimationController.Get();
    own->SprintButton.Reset(&world->CreateObject("Sprint"));
    own->ShootRopeButtons = {engine::Ref<engine::SceneObject>(&world->CreateObject("Rope1")),
                             engine::Ref<engine::SceneObject>(&world->CreateObject("Rope2"))};
    own->FlyInputs = {engine::Ref<engine::SceneObject>(&world->CreateObject("Fly1")),
                      engine::Ref<engine::SceneObject>(&world->CreateObject("Fly2"))};
    auto* healthBar = world->CreateObject("HealthBar").AddComponent<hero_testing::RecordingDisplay>();
    auto* staminaBar = world->CreateObject("StaminaBar").AddComponent<hero_testing::RecordingDisplay>();
    player->Health.StatDisplay.Reset(healthBar);
    player->stats.stamina.StatDisplay.Reset(staminaBar);
    engine::SceneObject& kickButton = world->CreateObject("KickButton");
    hero->GetComponentInChildren<game::SuperKick>()->SuperKickButton.Reset(&kickButton);
    auto* modelKick = model->GetComponentInChildren<game::SuperKick>();
    ASSERT_NE(modelKick, nullptr);

    for (const bool has : {false, true}) {
        SCOPED_TRACE(has);
        record->Rope = record->SuperFly = has;
        game::PlayerSetuper::SetUpUI(*record, *defaults, ui);
        game::AnimationController* borrowed = record->AnimationController.Get();
        EXPECT_EQ(borrowed->SprintButton.Get(), own->SprintButton.Get());
        ASSERT_EQ(borrowed->ShootRopeButtons.size(), 2u);
        ASSERT_EQ(borrowed->FlyInputs.size(), 2u);
        for (const auto& b : borrowed->ShootRopeButtons) EXPECT_EQ(b->ActiveSelf(), has);
        for (const auto& b : borrowed->FlyInputs) EXPECT_EQ(b->ActiveSelf(), has);
    }
    game::Player* other = record->PlayerScript.Get();
    EXPECT_EQ(other->Health.StatDisplay.Get(), healthBar);
    EXPECT_EQ(other->stats.stamina.StatDisplay.Get(), staminaBar);
    EXPECT_EQ(modelKick->SuperKickButton.Get(), &kickButton);
}

// The camera, the map and the upgrade screen follow the model; a missing panel or path is
// logged and the rest is still set up.
TEST_F(PlayerSetuperTest, ManagersFollowTheModelAndGapsAreSkipped) {
    auto* map = world->CreateObject("MiniMap").AddComponent<game::MiniMap>();
    auto* upgrades = world->CreateObject("Upgrades").AddComponent<game::UpgradeManager>();
    ui->AddComponent<game::UISetUpHelper>()->Panels = {game::UpgradePanel{"Body", game::PanelsList::none, {}, {}}};
    game::PlayerSetuper::SetUpManagers(*record);
    EXPECT_EQ(map->Target.Get(), model);
    ASSERT_EQ(upgrades->Panels.size(), 1u);
    EXPECT_EQ(upgrades->Panels[0].name, "Body");

    engine::SceneObject* tank = Panel("Tank");
    std::erase(panels, tank);
    world->DestroyImmediate(tank);
    world->DestroyImmediate(getIn);
    engine::LogCapture log;
    record->TransformationControlsPanels = {ControlsType::Moto};
    game::PlayerSetuper::SetUpUI(*record, *defaults);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tank"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GetInButton"));
    EXPECT_TRUE(Shown(*Panel("Moto"), "Transformation"));
    EXPECT_TRUE(transformation->ActiveSelf());
}

}  // namespace
