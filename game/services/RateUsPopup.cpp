/*
 * Runs the rating prompt from its play-time clock to the player's choice. `OnFrame` counts while
 * no panel is up and opens the prompt; `StarClick` lights the stars and starts `AfterStars`, which
 * either thanks the player or records the rating and removes the object. The rated and
 * first-showing flags are kept in the preference store, while the clock starts from zero with each
 * new component.
 */
#include "game/services/RateUsPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"
#include "game/services/InappReviewManager.h"
#include "game/services/KelmAnalysisManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"

ENGINE_REGISTER_COMPONENT(game::RateUsPopup, "RateUsPopup");

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* p = o.Get()) p->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::SceneObject>& o) {
    const engine::SceneObject* p = o.Get();
    return p && p->ActiveSelf();
}

void SendEvent(const std::string& name) {
    if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->CustomEvent(name);
}

}  // namespace

bool RateUsPopup::IsRated() { return engine::Preferences().GetInt(IsRatedKey, 0) == 1; }
void RateUsPopup::SetIsRated(bool rated) { engine::Preferences().SetInt(IsRatedKey, rated ? 1 : 0); }
bool RateUsPopup::IsFirstTimeRateUsDisplayed() { return engine::Preferences().GetInt(FirstTimeKey, 0) == 1; }
void RateUsPopup::SetIsFirstTimeRateUsDisplayed(bool shown) { engine::Preferences().SetInt(FirstTimeKey, shown ? 1 : 0); }

void RateUsPopup::OnCreate() {
    if (IsRated()) Owner().GetWorld().Destroy(&Owner());
}

bool RateUsPopup::Showing() const { return IsShown(rateUsBG) || IsShown(thankYouPanel); }

void RateUsPopup::OnFrame() {
    if (IsRated() || Showing()) return;
    timerCount += engine::Time::DeltaTime();
    // The remote period is not looked at before the first showing, so that one comes even when the
    // period is 0.
    if (!IsFirstTimeRateUsDisplayed()) {
        if (timerCount < FirstShowingSeconds) return;
        SetIsFirstTimeRateUsDisplayed(true);
        ShowRateUI();
        return;
    }
    const int32_t period = KelmRemoteConfig::Rate_us_popup;
    if (period <= 0) {
        // Holding the clock at zero means that a period later raised from 0 to 60 runs its full 60
        // s before the prompt opens.
        timerCount = 0.f;
        return;
    }
    if (timerCount >= float(period)) ShowRateUI();
}

void RateUsPopup::ShowRateUI() {
    // The clock rests while the prompt is up, so the next period counts from its close; without
    // this reset the prompt would reopen at once.
    timerCount = 0.f;
    for (const auto& star : stars) SetShown(star, false);
    SetShown(thankYouPanel, false);
    SetShown(rateUsBG, true);
    SetShown(rateUsPanel, true);
    AdsManager::ShowMRecAD("rateus_mrec");
    GamePrefs::RaiseHandleMap(false);
}

void RateUsPopup::StarClick(int32_t index) {
    // Once rated the choice is made: a second tap during the goodbye sends nothing twice.
    if (IsRated()) return;
    // An index of 7 becomes 4 (five stars), and -2 becomes 0 (one star).
    if (index < 0 || index >= StarCount) {
        engine::Log::Warning("Rate us: star " + std::to_string(index) + " is not one of the five stars; taken as the nearest");
        index = std::clamp(index, 0, StarCount - 1);
    }
    for (size_t i = 0; i < stars.size(); ++i) SetShown(stars[i], int32_t(i) <= index);
    // A tap on another star while the last one's answer waits replaces it.
    StopRoutine(starRoutine_);
    starRoutine_ = StartRoutine(AfterStars(index));
}

engine::Routine RateUsPopup::AfterStars(int32_t index) {
    // The index counts from 0: 2 means three stars and gets the thanks, 3 means four stars and
    // sends "Rate_US_4_Star".
    if (index < 3) {
        // The event waits too, so a tap on two stars changed to five within half a second sends
        // only "Rate_US_5_Star".
        co_await engine::WaitRealSeconds{0.5f};
        SetShown(rateUsPanel, false);
        SetShown(thankYouPanel, true);
        timerCount = 0.f;
        SendEvent("Rate_US_Less_Then_4");
        co_return;
    }
    SendEvent("Rate_US_" + std::to_string(index + 1) + "_Star");
    // Set before the wait below, so that `StarClick` turns away further taps during that second.
    SetIsRated(true);
    AdsManager::HideMRecAD();
    GamePrefs::RaiseHandleMap(true);
    if (AdController* ads = AdController::instance.Get()) {
        // The review manager sits on the ad controller's object; if either is absent, the rating
        // still counts.
        if (InappReviewManager* review = ads->GetComponent<InappReviewManager>()) review->showRateMenu();
    }
    co_await engine::WaitRealSeconds{1.f};
    Owner().GetWorld().Destroy(&Owner());
}

void RateUsPopup::HideMrec() {
    // The close of either panel: the prompt leaves the screen, so its clock runs again.
    SetShown(rateUsBG, false);
    SetShown(rateUsPanel, false);
    SetShown(thankYouPanel, false);
    AdsManager::HideMRecAD();
    GamePrefs::RaiseHandleMap(true);
}

}  // namespace game
