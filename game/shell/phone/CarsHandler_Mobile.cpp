/*
 * Ties each car entry's button to a rewarded video and passes the entry's code to the phone once
 * the video is watched. Buttons are bound on enable and cleared on disable, so repeated showings
 * do not stack listeners.
 */
#include "game/shell/phone/CarsHandler_Mobile.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "game/services/AdsManager.h"
#include "game/shell/phone/PhoneCallCheatsManager.h"

ENGINE_REGISTER_COMPONENT(game::CarsHandler_Mobile, "CarsHandler_Mobile");

namespace game {

void CarsHandler_Mobile::OnEnable() {
    for (size_t i = 0; i < Cars_Data.size(); ++i) {
        engine::Log::Info("index " + std::to_string(i));
        CarsData& entry = Cars_Data[i];
        // Captures the index rather than the entry's address, which a change to the vector could
        // leave dangling; ChooseCar checks its range.
        if (engine::Button* button = entry.CarRewardedBtn.Get()) button->OnClick().AddListener(this, [this, i] { ChooseCar(i); });
        if (entry.CarRender)
            if (engine::Image* image = entry.CarImage.Get()) image->SetSprite(entry.CarRender);
    }
}

void CarsHandler_Mobile::OnDisable() {
    for (CarsData& entry : Cars_Data)
        if (engine::Button* button = entry.CarRewardedBtn.Get()) button->OnClick().RemoveAllListeners();
}

void CarsHandler_Mobile::ChooseCar(size_t entry) {
    if (entry >= Cars_Data.size()) return;
    Car2Spawn = Cars_Data[entry].Car_Cheat_Code;
    // The list may be gone when the video ends, so the callback looks it up through this
    // reference.
    const engine::Ref<CarsHandler_Mobile> self(this);
    MyAdsScript::ShowRewardedVideo(ADPlacement, [self] {
        CarsHandler_Mobile* list = self.Get();
        if (!list) return;
        if (PhoneCallCheatsManager* phone = list->PhoneCallCheats_Manager.Get()) phone->SpawnVehicleOnRewardedWatched(list->Car2Spawn);
    });
}

}  // namespace game
