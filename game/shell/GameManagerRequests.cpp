// The hub's requests from the scene's buttons and sliders: the phone, the rewarded videos, the
// pause and cheat panels and the fire button.

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

// Takes a scene reference and resolves it at the moment of the call. One that resolves to null is
// skipped, so callers hand over optional buttons and panels without checking them first.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

// Gives null when there is no player manager, so each caller tests the result. The reward
// callbacks call it when the reward arrives instead of keeping a hero pointer from the moment of
// the tap.
Player* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}

}  // namespace

void GameManager::LogEvent(const std::string& name) { MyAdsScript::LogEvent(name); }

// --- the phone

void GameManager::PhoneCallToggle() {
    // The hub's own player reference comes first, and the player manager is asked only when that
    // reference is empty.
    Player* hero = player.Get() ? dynamic_cast<Player*>(player.Get()) : Hero();
    // The swimming check comes before the flip, so a refused press leaves both phoneCallState and
    // everything on screen as they were.
    if (hero && hero->IsSwiming) return;
    phoneCallState = !phoneCallState;
    const bool open = phoneCallState;
    Show(phoneCallPanel, open);
    Show(phoneCallButtonOpen, !open);
    // The layer weight and PhoneState change together: 1 and 1 when open, 0 and 0 when closed.
    // Setting only one would leave the pose and the state machine disagreeing.
    if (engine::Animator* animator = playerAnimator.Get()) {
        animator->SetLayerWeight(2, open ? 1.f : 0.f);
        animator->SetInteger("PhoneState", open ? 1 : 0);
    }
    PlayerManager* players = PlayerManager::Instance();
    if (WeaponController* weapons = players ? players->WeaponController() : nullptr) {
        // The weapon holder and the phone are always given opposite states here, so the hero never
        // shows both in his hands.
        Show(weapons->weaponHolder, !open);
        Show(weapons->phone, open);
    }
    if (open) {
        LogEvent("Phone_feature_on");
        MyAdsScript::ShowMRecAD("Mobile_mrec");
        if (engine::Transform* group = topRight.Get(); group && mobile.Get()) {
            group->SetParent(mobile.Get(), false);
            group->SetAsFirstSibling();
        }
    } else {
        LogEvent("Phone_feature_off");
        MyAdsScript::HideMrecAD();
        if (engine::Transform* group = topRight.Get(); group && main.Get()) {
            group->SetParent(main.Get(), false);
            // The group is already back under main, so it counts as one of the children. With 6
            // children the index is 4, which leaves one sibling after it. With a single child 1 -
            // 2 gives -1, and the max turns that into 0.
            group->SetSiblingIndex(std::max(0, main->ChildCount() - 2));
        }
    }
    // The map signal is the inverse of the phone: false while it is open, true once it is closed.
    // The pause and cheat panels send it the same way round.
    GamePrefs::RaiseHandleMap(!open);
}

// Writes the closed look outright instead of flipping it, so calling it when the phone is already
// away gives the same result.
void GameManager::OffMobileWhileSwimming() {
    Show(phoneCallPanel, false);
    Show(phoneCallButtonOpen, true);
    if (engine::Animator* animator = playerAnimator.Get()) {
        animator->SetLayerWeight(2, 0.f);
        animator->SetInteger("PhoneState", 0);
    }
    PlayerManager* players = PlayerManager::Instance();
    if (WeaponController* weapons = players ? players->WeaponController() : nullptr) {
        Show(weapons->weaponHolder, true);
        Show(weapons->phone, false);
    }
}

void GameManager::ShowMobileLeaveInter() {
    if (KelmRemoteConfig::Inter_mobile_leave) MyAdsScript::ShowInterstatialAd("Inter_mobile_leave");
}

// --- rewarded videos

void GameManager::HandleBoatCollider(bool temp) { Show(boatCollider, temp); }

// Two limits keep the button from flickering when health hovers around one number. Between them,
// and exactly on either one, the button stays as it was.
void GameManager::ShowHealthBtnOnLowHealth(float value) {
    if (value < RewardButtonShowBelow) Show(watchVideoHealthBtn, true);
    else if (value > RewardButtonHideAbove) Show(watchVideoHealthBtn, false);
}

// Follows the health rule with the same two limits, applied to the stamina button.
void GameManager::ShowStaminaBtnOnLowStamina(float value) {
    if (value < RewardButtonShowBelow) Show(watchVideoStaminaBtn, true);
    else if (value > RewardButtonHideAbove) Show(watchVideoStaminaBtn, false);
}

void GameManager::ShowRewardedHealth() {
    // The callback may run long after the tap, so it holds a reference and checks it on arrival. A
    // captured raw pointer could outlive the hub.
    const engine::Ref<GameManager> self(this);
    MyAdsScript::ShowRewardedVideo("Health_btn", [self] {
        GameManager* hub = self.Get();
        if (!hub) return;
        Show(hub->watchVideoHealthBtn, false);
        if (Player* hero = Hero()) hero->AddHealth(float(KelmRemoteConfig::player_max_health));
        MyAdsScript::LogEvent("Player_Health_Refill_Rewarded");
        MyAdsScript::HideMrecAD();
    });
}

void GameManager::ShowRewardedStamina() {
    const engine::Ref<GameManager> self(this);
    MyAdsScript::ShowRewardedVideo("Stamina", [self] {
        GameManager* hub = self.Get();
        if (!hub) return;
        Show(hub->watchVideoStaminaBtn, false);
        // The hero is looked up only now. If there is none, the stamina step is skipped, but the
        // button is still hidden and the event still logged.
        if (Player* hero = Hero()) hero->stats.stamina.Change(float(RewardedStamina));
        MyAdsScript::LogEvent("Player_Stamina_Refill_Rewarded");
    });
}

// At 2 or more the button appears, at exactly 0 the police are cleared, and values in between
// change nothing. Going from 3 to 1 therefore leaves the button up, and reaching 0 takes it down.
void GameManager::ShowPoliceBtnOnTwoStars(float value) {
    if (value >= 2.f) Show(watchVideoPoliceBtn, true);
    else if (value == 0.f) PoliceRewardedBtnWatched();
}

void GameManager::ShowRewardedPolice() {
    const engine::Ref<GameManager> self(this);
    MyAdsScript::ShowRewardedVideo("Remove_police", [self] {
        GameManager* hub = self.Get();
        if (!hub) return;
        hub->PoliceRewardedBtnWatched();
        MyAdsScript::LogEvent("Police_Two_Stars_Rewarded_Video");
    });
}

// Reached both from the finished video and from ShowPoliceBtnOnTwoStars at 0, so it has to work
// when no video was watched. That is why the reward event is logged by the video callback and not
// here.
void GameManager::PoliceRewardedBtnWatched() {
    Show(watchVideoPoliceBtn, false);
    // Without a factions manager only the relation changes are skipped; the police nearby are
    // still returned to the pool.
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    // The hero's position is the centre of the area to clear, with the world origin as the
    // fallback when there is no hero.
    const glm::vec3 at = hero ? hero->GetTransform().Position() : glm::vec3(0.f);
    EntityManager::Instance().ReturnToPoolAllPoliceEnemiesAroundPoint(at, PoliceReturnRadius);
}

// --- the pause and cheat panels

void GameManager::OnPausePanelOpened() {
    LogEvent("Pause_Btn_Pressed");
    if (KelmRemoteConfig::Inter_Pause) MyAdsScript::ShowInterstatialAd("Inter_Pause");
    MyAdsScript::ShowMRecAD("Pause_mrec");
    GamePrefs::RaiseHandleMap(false);
}

// Takes back the ad rectangle and the map signal that OnPausePanelOpened set, so a change to one
// handler usually needs its match in the other.
void GameManager::OnPauseResume() {
    LogEvent("Pause_Resume_Btn");
    MyAdsScript::HideMrecAD();
    GamePrefs::RaiseHandleMap(true);
}

void GameManager::OnPauseHome() {
    LogEvent("Pause_Home_Btn");
    MyAdsScript::ShowMRecAD("Loading_mrec");
}

void GameManager::OpenCheatCode() {
    // A missing key reads as 0, so the first use goes through the video. Once GiveCheatReward has
    // stored 1, later presses skip this block and open the panel directly.
    if (engine::Preferences().GetInt("CheatAd", 0) != 1) {
        const engine::Ref<GameManager> self(this);
        MyAdsScript::ShowRewardedVideo("Cheatcode", [self] {
            if (GameManager* hub = self.Get()) hub->GiveCheatReward();
        });
        // The panel must wait for the reward. Falling through would open it while the video is
        // still being requested.
        return;
    }
    OpenPanel(cheatPanel.Get());
    MyAdsScript::ShowMRecAD("cheat_mrec");
    LogEvent("Gameplay_Cheat_Btn_Clk");
    GamePrefs::RaiseHandleMap(false);
}

// Runs the same opening steps as the unlocked path in OpenCheatCode, and in addition hides the
// text and stores the unlock. Keep the two paths in step.
void GameManager::GiveCheatReward() {
    OpenPanel(cheatPanel.Get());
    Show(cheatCodeText, false);
    // The unlock is kept even if the game is closed right after the ad.
    engine::Preferences().SetInt("CheatAd", 1);
    engine::Preferences().Flush();
    MyAdsScript::ShowMRecAD("cheat_mrec");
    LogEvent("Gameplay_Cheat_Btn_Clk");
    GamePrefs::RaiseHandleMap(false);
}

// Opens the panel without consulting the CheatAd unlock and without sending the map signal.
void GameManager::OpenCheatCodePanel_wrongCheat() {
    OpenPanel(cheatPanel.Get());
    MyAdsScript::ShowMRecAD("cheat_mrec");
    LogEvent("Gameplay_Cheat_Btn_Clk");
}

void GameManager::CloseCheatCode() {
    ClosePanel(cheatPanel.Get());
    LogEvent("Gameplay_Cheat_Btn_Close");
    // The rectangle is taken down before the full-screen ad is asked for, and that ad depends on
    // its remote switch.
    MyAdsScript::HideMrecAD();
    if (KelmRemoteConfig::Inter_Cheatcode) MyAdsScript::ShowInterstatialAd("Inter_Cheatcode");
    GamePrefs::RaiseHandleMap(true);
}

// The game is paused even when the panel or the panel manager is missing. The pause is held under
// PanelPauseToken, and ClosePanel has to resume with that same token to lift it.
void GameManager::OpenPanel(engine::Animator* panel) {
    if (UIGame* ui = uiGame.Get()) {
        ui->PauseGame(PanelPauseToken);
        if (MenuPanelManager* panels = ui->PanelManager.Get(); panels && panel) panels->OpenPanel(panel);
    }
}

void GameManager::ClosePanel(engine::Animator* panel) {
    if (UIGame* ui = uiGame.Get()) {
        ui->Resume(PanelPauseToken);
        if (MenuPanelManager* panels = ui->PanelManager.Get(); panels && panel) panels->OpenPanel(panel);
    }
}

// --- the fire button

void GameManager::Shoot() { StartRoutine(PressFire()); }

// Turns one tap into a short press of the virtual Fire button. It ends before pressing anything
// when there is no current weapon or its type value is 0 or less.
engine::Routine GameManager::PressFire() {
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* weapons = players ? players->WeaponController() : nullptr;
    const Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    if (!weapon || int32_t(weapon->Type) <= 0) co_return;
    engine::InputSystem::Of(Owner().GetWorld()).Virtual().PressButton("Fire");
    // Records that a release is owed. Without it ReleaseFire would return early and the button
    // would stay down.
    firePressed = true;
    // The button is held for a moment so that input polled each frame can see it. At 60 frames a
    // second, 0.1 s spans about 6 frames.
    co_await engine::WaitSeconds{0.1f};
    ReleaseFire();
}

// Both the routine and OnDisable end here, in either order. The first call clears the flag, and a
// later one does nothing.
void GameManager::ReleaseFire() {
    if (!firePressed) return;
    firePressed = false;
    engine::InputSystem::Of(Owner().GetWorld()).Virtual().ReleaseButton("Fire");
}

void GameManager::OnDisable() {
    // A press cut short by the hub going off is let go.
    ReleaseFire();
}

}  // namespace game
