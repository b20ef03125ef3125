/*
 * Sets up the game scene's hub and runs the rewarded offer panel and the entry into vehicles
 * unlocked by a video. Creation points the camera at the hero and sets the ad hints; the start
 * fills the cheat lists and swaps the ad formats on screen. Opening and closing an offer go
 * through one method that keeps the panel, the map, the pause token and the popup's kind in step,
 * and the pending kind decides whether another offer may open.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/shell/GameManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/GameplayUtils.h"
#include "engine/ui/Canvas.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UIGame.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/services/KelmRemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoCheck.h"

namespace game {

void GameManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
    trainManager.Reset(GetComponent<TrainManager>());
    if (CameraManager* camera = CM.Get(); camera && Characters.Get()) camera->SetCameraTarget(Characters.Get());
    HandleAdTextsWithRCs();
    MyAdsScript::LogEvent("Game_Play");
}

void GameManager::HandleAdTextsWithRCs() {
    const auto show = [](const engine::Ref<engine::SceneObject>& hint, bool on) {
        if (engine::SceneObject* o = hint.Get()) o->SetActive(on);
    };
    // The switches are read only at this call, so a value that changes later reaches the hints at
    // the next call.
    show(pauseAdText, KelmRemoteConfig::Inter_Pause);
    show(mobileSpawnAdText, KelmRemoteConfig::Inter_mobile_spwn);
    show(mobileLeaveAdText, KelmRemoteConfig::Inter_mobile_leave);
    show(cheatAdText1, KelmRemoteConfig::Inter_Cheatcode);
    show(mapAdText, KelmRemoteConfig::Inter_Map_Close);
}

namespace {

// Row i of a cheat list shows cheat i's name in its first text and its code in its second;
// rows beyond the cheats are left as they are.
void FillCheatRows(engine::SceneObject* list, const std::vector<CheatsManager>& cheats) {
    if (!list) return;
    engine::Transform& rows = list->GetTransform();
    // The shorter side sets the count: 12 rows and 9 cheats fill 9 rows, 6 rows and 9 cheats fill
    // 6.
    const int count = std::min(rows.ChildCount(), int(cheats.size()));
    for (int i = 0; i < count; ++i) {
        engine::Transform& row = *rows.Child(i);
        const auto write = [&](int child, const std::string& text) {
            if (row.ChildCount() <= child) return;
            if (auto* label = row.Child(child)->Owner().GetComponent<engine::Text>()) label->SetText(text);
        };
        write(0, cheats[size_t(i)].vehicleName);
        write(1, cheats[size_t(i)].vehicleCode);
    }
}

}  // namespace

void GameManager::OnStart() {
    // With nothing stored, the default of 0 keeps the hint up.
    if (engine::SceneObject* hint = cheatCodeText.Get()) hint->SetActive(engine::Preferences().GetInt("MobileCheatUnlock", 0) == 0);
    if (engine::SceneObject* hint = pauseAd.Get()) hint->SetActive(KelmRemoteConfig::Inter_Pause);
    FillCheatRows(cheatCodes.Get(), cheatManager);
    FillCheatRows(cheatCodes2.Get(), cheatManager);
    MyAdsScript::HideMrecAD();
    MyAdsScript::ShowBannerAD("banner");
}

void GameManager::HandleUniversalPopup(bool status, engine::SceneObject* activeObj, RewardType rewardType) {
    UniversalPopup* popup = universalPopup.Get();
    // A pending revive or fuel offer decides the hero's fate: no other offer takes its place.
    if (status && popup && popup->rewardType != rewardType &&
        (IsOfferOpen(RewardType::Revive) || IsOfferOpen(RewardType::Fuel))) {
        // Nothing has been touched yet, so the map and the pause stay as the pending offer set
        // them. With Revive open a Fuel request ends here, while a second Revive request or a
        // close passes.
        engine::Log::Info(std::string("GameManager: the ") + std::string(engine::EnumName(popup->rewardType)) +
                          " offer is pending; the " + std::string(engine::EnumName(rewardType)) + " offer is not shown");
        return;
    }
    if (popup)
        if (engine::SceneObject* panel = popup->panel.Get()) panel->SetActive(status);
    GamePrefs::RaiseHandleMap(!status);
    popup = universalPopup.Get();  // a map listener may have taken it away
    if (status) {
        // The pause is handled before the null test here and on closing, so a popup lost to a
        // listener cannot leave the token held once the offer is closed.
        GameplayUtils::PauseGame(PopupPauseToken);
        if (!popup) return;
        popup->activePickupObj.Reset(activeObj);
        popup->rewardType = rewardType;
        // Init takes no arguments, so the object and the kind are stored first.
        popup->Init();
    } else {
        GameplayUtils::ResumeGame(PopupPauseToken);
        if (!popup) return;
        popup->activePickupObj.Reset();
        popup->rewardType = RewardType::None;
    }
}

bool GameManager::IsOfferOpen(RewardType rewardType) const {
    const UniversalPopup* popup = universalPopup.Get();
    const engine::SceneObject* panel = popup ? popup->panel.Get() : nullptr;
    // Without a panel object the kind alone decides; closing resets it to None, which ends the
    // offer in both cases.
    return popup && popup->rewardType == rewardType && (!panel || panel->ActiveSelf());
}

namespace {

// The chosen vehicle needs no more ads.
void Unlock() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // A missing manager, vehicle or check component leaves everything as it is.
    DrivableVehicle* vehicle = entry ? entry->LastDrivableVehicle.Live() : nullptr;
    if (auto* check = vehicle ? vehicle->GetComponent<RewardedVideoCheck>() : nullptr) check->rewardedVideoBool = true;
}

// The get-in button is pressed again and its badge hidden.
void GetInAgain() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    engine::Button* button = entry ? entry->GetInVehicleButton.Get() : nullptr;
    if (!button) return;
    // The click's handlers may destroy the button, so it is held by reference and looked up again
    // before its badge is touched.
    const engine::Ref<engine::Button> buttonRef(button);
    button->OnClick().Invoke();
    if (engine::Button* still = buttonRef.Live(); still && still->GetTransform().ChildCount() > 0)
        still->GetTransform().Child(0)->Owner().SetActive(false);
}

}  // namespace

void GameManager::GetInSpecialVehicle() {
    if (engine::Device().internetReachability != engine::Reachability::NotReachable) {
        engine::Log::Info("Internet avaiable");
        // The callback captures nothing and looks up the vehicle and the button when the reward
        // comes; the unlock precedes the press so that the repeated entry finds the flag set.
        MyAdsScript::ShowRewardedVideo("Env_vehicles", [] {
            Unlock();
            MyAdsScript::LogEvent("Getin_Vehicle_Rewarded_Video");
            GetInAgain();
        });
        return;
    }
    engine::Log::Info("Internet not avaiable");
    Unlock();
    GetInAgain();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::GameManager, "GameManager");
