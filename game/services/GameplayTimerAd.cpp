#include "game/services/GameplayTimerAd.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"

ENGINE_REGISTER_COMPONENT(game::GameplayTimerAd, "GameplayTimerAd");

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* p = o.Get()) p->SetActive(shown);
}

}  // namespace

void GameplayTimerAd::OnStart() {
    if (engine::Button* button = ok.Get()) button->OnClick().AddListener(this, [this] { ShowTimerInterstitial(); });
    CheckScenario();
    SetShown(adBreakPanel, false);
    SetShown(adCounter, false);
}

void GameplayTimerAd::OnEnable() {
    // Switched back on: the period ended with the object, so it starts over.
    if (Started()) CheckScenario();
}

void GameplayTimerAd::OnDisable() {
    // Switched off or destroyed during a break: the break ends with it, so play is not left
    // paused behind a panel that no longer shows. Switched back on, a fresh period starts.
    // A countdown cut short leaves no number on screen.
    SetCounter(false, "");
    if (!breakOpen_) return;
    breakOpen_ = false;
    GameplayUtils::ResumeGame(PauseToken);
    AdsManager::HideMRecAD();
    SetShown(adBreakPanel, false);
    GamePrefs::RaiseHandleMap(true);
}

void GameplayTimerAd::CheckScenario() {
    const int seconds = KelmRemoteConfig::gameplay_timer_ad;
    if (seconds <= 0) return;
    StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(Period(seconds));
}

void GameplayTimerAd::SetCounter(bool shown, const std::string& text) {
    SetShown(adCounter, shown);
    if (engine::Text* t = adCounterText.Get()) t->SetText(text);
}

engine::Routine GameplayTimerAd::Period(int seconds) {
    // A period that finds no interstitial starts the next one itself, in this same routine,
    // rather than stopping itself from inside and starting another.
    // The remote settings may turn the timer off (0 or less) while a period runs: it then ends
    // with that period.
    for (;;) {
        co_await engine::WaitSeconds{float(seconds)};
        if (KelmRemoteConfig::gameplay_timer_ad <= 0) co_return;
        if (AdsManager::IsInterstitialAvailable()) break;
        engine::Log::Info("Starting ad time again as inter is not available");
        seconds = KelmRemoteConfig::gameplay_timer_ad;
    }
    for (int left = 3; left >= 1; --left) {
        SetCounter(true, "Ad is loading in: " + std::to_string(left));
        co_await engine::WaitSeconds{1.f};
    }
    SetCounter(false, "");
    ActivateAdBreakPanel();
}

void GameplayTimerAd::ActivateAdBreakPanel() {
    // The pause is taken first: a listener of the map switch below may take this timer away,
    // and its going then hands the pause back.
    breakOpen_ = true;
    GameplayUtils::PauseGame(PauseToken);
    SetShown(adBreakPanel, true);
    AdsManager::ShowMRecAD("Timerad_mrec");
    GamePrefs::RaiseHandleMap(false);
}

void GameplayTimerAd::ShowTimerInterstitial() {
    const engine::Ref<GameplayTimerAd> self(this);
    // Only the break's own pause is given back: a pause panel open beside it keeps play paused.
    GameplayUtils::ResumeGame(PauseToken);
    breakOpen_ = false;
    AdsManager::ShowInterstitialAD("gameplay_timer_ad");
    if (!self.Get()) return;
    AdsManager::HideMRecAD();
    SetShown(adBreakPanel, false);
    CheckScenario();
    GamePrefs::RaiseHandleMap(true);
}

}  // namespace game
