#include "game/shell/GameManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UIGame.h"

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
        engine::Time::SetTimeScale(0.f);
        if (!popup) return;
        popup->activePickupObj.Reset(activeObj);
        popup->rewardType = rewardType;
        popup->Init();
    } else {
        engine::Time::SetTimeScale(1.f);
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

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::GameManager, "GameManager");
