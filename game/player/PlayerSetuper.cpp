/*
 * Connects a hero model's components to the camera, map and interface, working from two set-up
 * records: the model's own and the default model's. Widget references are taken over from the
 * default's components first, which needs no interface root; buttons found by path are switched
 * afterwards. Steps are mostly independent, so one missing piece is logged and the rest still
 * runs, except where a return shows that nothing further can be done.
 */
#include "game/player/PlayerSetuper.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/PlayerInitializer.h"
#include "game/player/Player.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/SuperKick.h"
#include "game/progress/upgrades/UpgradeManager.h"
#include "game/shell/MiniMap.h"
#include "game/shell/UIGame.h"
#include "game/shell/UISetUpHelper.h"

ENGINE_REGISTER_COMPONENT(game::PlayerSetuperHelper, "PlayerSetuperHelper");

namespace game::PlayerSetuper {

namespace {

void Missing(const std::string& what) { engine::Log::Warning("PlayerSetuper: " + what + " is missing; skipped"); }

// Shows or hides the object at `path` under `root`; a missing one is logged.
void ShowAt(engine::Transform& root, const std::string& path, bool show) {
    if (engine::Transform* found = root.FindChild(path))
        found->Owner().SetActive(show);
    else
        Missing("\"" + path + "\" under " + root.Owner().Name());
}

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool show) {
    // References that are no longer live are passed over without a log entry.
    for (const engine::Ref<engine::SceneObject>& o : objects)
        if (engine::SceneObject* object = o.Live()) object->SetActive(show);
}

}  // namespace

engine::SceneObject* InterfaceRoot(engine::SceneObject* UIGO) {
    if (UIGO) return UIGO;
    UIGame* ui = UIGame::Instance();
    return ui ? &ui->Owner() : nullptr;
}

void SetUpManagers(PlayerSetuperHelper& record, engine::SceneObject* UIGO) {
    game::Player* hero = record.PlayerScript.Live();
    // Without a hero there is nothing to follow, so the camera, map and upgrade panels all keep
    // what they had.
    if (!hero) {
        Missing("the set-up record's PlayerScript");
        return;
    }
    engine::Transform& heroTransform = hero->GetTransform();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(&heroTransform);
    if (MiniMap* map = MiniMap::Instance()) map->Target.Reset(&heroTransform.Owner());
    engine::SceneObject* root = InterfaceRoot(UIGO);
    if (const UISetUpHelper* ui = root ? root->GetComponent<UISetUpHelper>() : nullptr)
        if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->Panels = ui->Panels;
}

void SetUpUI(PlayerSetuperHelper& record, PlayerSetuperHelper& defaultHelper, engine::SceneObject* UIGO) {
    // The count decides between two layouts: above zero the model transforms and gets those
    // buttons, at zero it gets the get-in and get-out buttons.
    const size_t n = record.TransformationControlsPanels.size();

    game::WeaponController* weapons = record.WeaponController.Live();
    const game::WeaponController* defaultWeapons = defaultHelper.WeaponController.Live();
    if (weapons && defaultWeapons) {
        weapons->AmmoText = defaultWeapons->AmmoText;
        weapons->WeaponImage = defaultWeapons->WeaponImage;
    } else {
        Missing("a weapon controller of the set-up records");
    }

    game::Player* hero = record.PlayerScript.Live();
    game::Player* defaultHero = defaultHelper.PlayerScript.Live();
    SuperKick* kick = hero ? hero->GetComponentInChildren<SuperKick>(true) : nullptr;
    const SuperKick* defaultKick = defaultHero ? defaultHero->GetComponentInChildren<SuperKick>(true) : nullptr;
    // A missing kick is not logged, unlike the missing controllers and heroes here.
    if (kick && defaultKick) kick->SuperKickButton = defaultKick->SuperKickButton;

    game::AnimationController* locomotion = record.AnimationController.Live();
    const game::AnimationController* defaultLocomotion = defaultHelper.AnimationController.Live();
    if (locomotion && defaultLocomotion) {
        locomotion->SprintButton = defaultLocomotion->SprintButton;
        locomotion->ShootRopeButtons = defaultLocomotion->ShootRopeButtons;
        // The buttons are the same objects for both models, so they must be hidden as well as
        // shown: a model without the rope would otherwise keep those left on by the previous one.
        ShowAll(locomotion->ShootRopeButtons, record.Rope);
    } else {
        Missing("a locomotion controller of the set-up records");
    }

    if (hero && defaultHero) {
        hero->Health.StatDisplay = defaultHero->Health.StatDisplay;
        hero->stats.stamina.StatDisplay = defaultHero->stats.stamina.StatDisplay;
    } else {
        Missing("the hero of a set-up record");
    }

    // No log entry here, since the same missing controller was reported above.
    if (locomotion && defaultLocomotion) {
        locomotion->FlyInputs = defaultLocomotion->FlyInputs;
        ShowAll(locomotion->FlyInputs, record.SuperFly);
    }

    engine::SceneObject* root = InterfaceRoot(UIGO);
    // Only the path lookups below need the root; the widgets handed over above stay in place
    // without it.
    if (!root) {
        Missing("the game interface's root");
        return;
    }
    engine::Transform& ui = root->GetTransform();
    const std::string transformation = std::string(CharacterControls) + "OnGroundControls/Transformation";
    const std::string getIn = std::string(CharacterControls) + "OnGroundControls/GetInButton";
    // Set before the panel manager is looked up, so this button is right even when there is no
    // manager.
    ShowAt(ui, transformation, n > 0);

    ControlsPanelManager* panels = ControlsPanelManager::Instance();
    if (!panels) {
        Missing("the control panel manager");
        return;
    }
    const auto& listed = record.TransformationControlsPanels;
    for (const ControlsType type : allControlsPanels) {
        // Each lookup rebuilds the panel table; a panel may be switched off meanwhile.
        engine::Transform* panel = panels->GetControlPanel(type);
        if (!panel) {
            Missing("the control panel of " + std::string(engine::EnumName(type)));
        } else {
            const bool listedHere = std::find(listed.begin(), listed.end(), type) != listed.end();
            // With Car and Tank listed, n is 2: those two panels show the transformation button,
            // Moto, Copter and Mech hide it, and all five hide GetOutButton. With an empty list it
            // is the reverse: no transformation button and GetOutButton on all five.
            ShowAt(*panel, "Transformation", n >= 1 && listedHere);
            ShowAt(*panel, "GetOutButton", n == 0);
        }
        // These two belong to the on-foot controls, not to the panel, and depend only on n, so
        // each pass sets the same state, also when the panel was missing.
        ShowAt(ui, transformation, n > 0);
        ShowAt(ui, getIn, n == 0);
    }
}

}  // namespace game::PlayerSetuper
