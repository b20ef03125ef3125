/*
 * Opens and closes the weapon wheel, keeping the panel's visibility, the pause and the map's
 * visibility in step. OpenPanel and ClosePanel mirror each other and share one pause token, so
 * what one takes the other gives back. The hint animation is decided separately in OnStart, from a
 * stored flag.
 */
#include "game/combat/wheel/ChooseWeaponPanel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UIGame.h"

ENGINE_REGISTER_COMPONENT(game::ChooseWeaponPanel, "ChooseWeaponPanel");

namespace game {

namespace {

// Through the game interface, or straight through the play utilities in a scene without one.
void PausePlay(bool pause) {
    // Both directions choose their route the same way and pass the same token, so a resume matches
    // the pause made before it.
    UIGame* ui = UIGame::Instance();
    if (pause) ui ? ui->Pause(ChooseWeaponPanel::PauseToken) : GameplayUtils::PauseGame(ChooseWeaponPanel::PauseToken);
    else ui ? ui->Resume(ChooseWeaponPanel::PauseToken) : GameplayUtils::ResumeGame(ChooseWeaponPanel::PauseToken);
}

}  // namespace

void ChooseWeaponPanel::OpenPanel() {
    // Leaves before anything is paused or hidden, so a refused opening needs no matching close.
    if (PlayerInVehicle()) return;
    Owner().SetActive(true);
    PausePlay(true);
    MyAdsScript::LogEvent("Choose_Weapon_Wheel_Open");
    GamePrefs::RaiseHandleMap(false);
}

void ChooseWeaponPanel::ClosePanel() {
    Owner().SetActive(false);
    PausePlay(false);
    MyAdsScript::LogEvent("Choose_Weapon_Wheel_Close");
    if (KelmRemoteConfig::Inter_weapons_Leave) MyAdsScript::ShowInterstatialAd("Inter_weapons_Leave");
    GamePrefs::RaiseHandleMap(true);
}

void ChooseWeaponPanel::HandleAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void ChooseWeaponPanel::OnStart() {
    engine::PreferenceStore& prefs = engine::Preferences();
    // A key that was never written reads as 0, which marks the first start.
    const bool first = prefs.GetInt(WeaponAnimKey, 0) == 0;
    if (first) {
        prefs.SetInt(WeaponAnimKey, 1);
        // Written through, so the hint is not shown again after a crash or a kill.
        prefs.Flush();
    }
    // Later starts switch the animator off explicitly, so the hint stays still even if the
    // component was enabled in the scene.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(first);
}

}  // namespace game
