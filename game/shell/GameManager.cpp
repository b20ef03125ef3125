#include "game/shell/GameManager.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideoCheck.h"

namespace game {

void GameManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

void GameManager::HandleBoatCollider(bool temp) {
    if (engine::SceneObject* o = boatCollider.Live()) o->SetActive(temp);
}

void GameManager::HandleUniversalPopup(bool status, engine::SceneObject* activeObj, RewardType rewardType) {
    UniversalPopup* popup = universalPopup.Get();
    if (popup)
        if (engine::SceneObject* panel = popup->panel.Get()) panel->SetActive(status);
    GamePrefs::RaiseHandleMap(!status);
    popup = universalPopup.Get();  // a map listener may have taken it away
    if (status) {
        GameplayUtils::PauseGame(PopupPauseToken);
        if (!popup) return;
        popup->activePickupObj.Reset(activeObj);
        popup->rewardType = rewardType;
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
    return popup && popup->rewardType == rewardType && (!panel || panel->ActiveSelf());
}

namespace {

// The chosen vehicle needs no more ads.
void Unlock() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = entry ? entry->LastDrivableVehicle.Live() : nullptr;
    if (auto* check = vehicle ? vehicle->GetComponent<RewardedVideoCheck>() : nullptr) check->rewardedVideoBool = true;
}

// The get-in button is pressed again and its badge hidden.
void GetInAgain() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    engine::Button* button = entry ? entry->GetInVehicleButton.Get() : nullptr;
    if (!button) return;
    const engine::Ref<engine::Button> buttonRef(button);
    button->OnClick().Invoke();
    if (engine::Button* still = buttonRef.Live(); still && still->GetTransform().ChildCount() > 0)
        still->GetTransform().Child(0)->Owner().SetActive(false);
}

}  // namespace

void GameManager::GetInSpecialVehicle() {
    if (engine::Device().internetReachability != engine::Reachability::NotReachable) {
        engine::Log::Info("Internet avaiable");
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
