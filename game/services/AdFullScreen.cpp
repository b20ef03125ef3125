// The ad controller's full-screen formats: the interstitial with its lead-in, the rewarded ad
// whose reward runs at its close, and the app-open ad; one capping window for all three.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdConstants.h"
#include "game/services/AdController.h"
#include "game/services/AdsIds.h"
#include "game/services/KelmAnalysisManager.h"
#include "game/services/KelmRemoteConfig.h"

namespace game {

using engine::AdFormat;
using engine::Log;

namespace {

// The manager is looked up on each call, and its absence only means that nothing is reported; the
// ad itself goes ahead either way.
void Analysis(AdController::AdType type) {
    if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->AdAnalysis(type);
}

void PaidAd(const char* kind, const engine::AdInfo& info) {
    if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->PaidAdAnalytics(kind, info);
}

// A std::string must not be built from a null pointer, so a code for which EnumName gives no name
// is logged as "Unspecified".
std::string CodeName(const engine::AdError& error) {
    const char* name = engine::EnumName(error.code);
    return name ? name : "Unspecified";
}

}  // namespace

// --- Interstitial.

bool AdController::IsInterstitialReadyToLoad() const {
    // This asks whether a new request may be sent, not whether an ad can be shown. The loading
    // flag is part of the test, so a second request cannot start until the first is answered.
    return !AdsIds::InterstitialAdUnitId.empty() && HasAdsKey() && AdConstants::showInterstitialAd && !isInterstitialAdisbeingLoaded &&
           isSdkInitialized;
}

// The end of the window counts as complete: with a capping time of 100 and a delay of 30 this is
// false at 129.9 and true at 130. ShowInterstitial refuses on the exact opposite of this test.
bool AdController::IsInterTimeComplete() const { return Now() >= interstitialCappingTime + KelmRemoteConfig::adDelayTime_sdk; }

// The handlers are attached before the first load is requested, so its answer finds them in place.
// If the format is not ready to load, no handler is attached at all and a later call is needed.
void AdController::InitializeInterstitialAds() {
    if (!IsInterstitialReadyToLoad()) return;
    Log::Info("-------- Initializing interstitial Ad --------");
    currentTime_Interstitial = Now();
    engine::AdFormatEvents& events = Service().Events(AdFormat::Interstitial);
    Listen(events.loaded, [](AdController& c, const engine::AdInfo&) {
        Log::Info("-------- Interstitial loaded --------");
        c.isInterstitialAdisbeingLoaded = false;
        // A success starts the count afresh, so the next failure asks RetryDelay for attempt 1
        // again.
        c.interstitialRetryAttempt = 0;
    });
    Listen(events.loadFailed, [](AdController& c, const engine::AdError& error) {
        ++c.interstitialRetryAttempt;
        Log::Info("-------- Interstitial failed to load with error code: " + CodeName(error) + " --------");
        // This must be clear before the delayed LoadInterstitial runs, because its readiness test
        // refuses while a load is marked as under way.
        c.isInterstitialAdisbeingLoaded = false;
        c.After(RetryDelay(c.interstitialRetryAttempt), [](AdController& self) { self.LoadInterstitial(); });
    });
    Listen(events.displayFailed, [](AdController& c, const engine::AdError& error, const engine::AdInfo&) {
        AdConstants::resumeFromAds = false;
        Log::Info("-------- Interstitial failed to display with error code: " + CodeName(error) + " --------");
        c.UpdateGameSound(true);
        // Cleared before the reload below, since LoadInterstitial returns at once while an
        // interstitial counts as open.
        c.isIntersitialOpened = false;
        c.LoadInterstitial();
    });
    Listen(events.hidden, [](AdController& c, const engine::AdInfo&) {
        AdConstants::resumeFromAds = false;
        // ShowAppLovinAppOpen uses up this mark and returns, so the first app-open request after
        // the interstitial closes, such as the one made on resume, shows nothing.
        AdConstants::IsAdWasShowing = true;
        Log::Info("-------- Interstitial dismissed --------");
        const double now = c.Now();
        // The window runs from the close of the ad, not from its start, and holds back the
        // app-open ad as well. One clock reading keeps the three times equal.
        c.currentTime_Interstitial = c.interstitialCappingTime = c.appOpenCappingTime = now;
        c.UpdateGameSound(true);
        c.isIntersitialOpened = false;
        c.LoadInterstitial();
    });
    Listen(events.revenuePaid, [](AdController&, const engine::AdInfo& info) {
        Log::Info("-------- Interstitial revenue paid --------");
        AdConstants::IsAdWasShowing = true;
        PaidAd("Interstitial", info);
    });
    LoadInterstitial();
}

void AdController::LoadInterstitial() {
    // Nothing is loaded while an interstitial is open; the hidden and displayFailed handlers clear
    // that flag and then come back here.
    if (isIntersitialOpened || !IsInterstitialReadyToLoad()) return;
    // Raised before the request, so that an answer arriving inside the call would clear it and not
    // be overwritten afterwards.
    isInterstitialAdisbeingLoaded = true;
    Service().LoadFullScreenAd(AdFormat::Interstitial, AdsIds::InterstitialAdUnitId);
}

// Requests are not queued. When the time window has passed but no ad is ready, the call only
// starts a load, and the caller has to ask again later.
void AdController::ShowInterstitial(std::string_view adPlacement) {
    if (Now() < interstitialCappingTime + KelmRemoteConfig::adDelayTime_sdk) {
        Log::Info("--------Not Showing Inter Due To Time Capping.--------");
        return;
    }
    // One interstitial at a time: a request during the lead-in or while one shows is refused.
    if (isInterstitialLeadIn || isIntersitialOpened) {
        Log::Info("-------- Interstitial already on its way --------");
        return;
    }
    if (IsInterstitialAdAvailable()) {
        // Set before the routine starts, so a second request during the wait is refused; the
        // routine clears it when the wait is over.
        isInterstitialLeadIn = true;
        // The placement is copied because the routine uses it only after its wait, when the text
        // behind the caller's view may be gone.
        StartRoutine(InterstitialLeadIn(std::string(adPlacement)));
        return;
    }
    Log::Info("-------- Interstitial Ad is not ready yet --------");
    LoadInterstitial();
}

engine::Routine AdController::InterstitialLeadIn(std::string placement) {
    // Play stops under the lead-in's own pause, so whoever paused before keeps play paused.
    GameplayUtils::PauseGame(LeadInPauseToken);
    leadInPause_ = true;
    if (engine::SceneObject* panel = adLoadingPanel.Get()) panel->SetActive(true);
    // The wait counts real seconds because play is paused at this point, and a wait in game time
    // could stand still.
    co_await engine::WaitRealSeconds{LeadInSeconds};
    GameplayUtils::ResumeGame(LeadInPauseToken);
    // Cleared together with the resume, so that OnDisable does not give the same pause back a
    // second time.
    leadInPause_ = false;
    // There is no further wait from here on, so the lead-in flag hands over to isIntersitialOpened
    // before a later frame can bring another request.
    isInterstitialLeadIn = false;
    if (engine::SceneObject* panel = adLoadingPanel.Get()) panel->SetActive(false);
    Analysis(AdType::INTERSTITIAL);
    UpdateGameSound(false);
    // Both marks are set before the show call, because the hidden and displayFailed handlers clear
    // them; set afterwards, they could overwrite a failure reported inside the call.
    AdConstants::resumeFromAds = true;
    isIntersitialOpened = true;
    Service().ShowFullScreenAd(AdFormat::Interstitial, AdsIds::InterstitialAdUnitId, placement);
}

// The pause has its own flag because isInterstitialLeadIn is raised before the routine starts,
// when no pause has been taken yet.
void AdController::OnDisable() {
    // Routines end with the object: a lead-in cut short gives its pause back.
    if (leadInPause_) GameplayUtils::ResumeGame(LeadInPauseToken);
    leadInPause_ = false;
    // Left set, this would make ShowInterstitial refuse each request after the object is enabled
    // again, as the routine that clears it has ended.
    isInterstitialLeadIn = false;
}

// --- Rewarded.

bool AdController::IsRewardedReadyToLoad() const {
    // Unlike the other two full-screen formats, this one does not ask for HasAdsKey, so rewarded
    // ads still load when that test is false.
    return !AdsIds::RewardedAdUnitId.empty() && AdConstants::showRewardedAd && !isRewardedAdisbeingLoaded && isSdkInitialized;
}

void AdController::InitializeRewardedAds() {
    if (!IsRewardedReadyToLoad()) return;
    Log::Info("-------- Initializing Rewarded Ad --------");
    currentTime_Rewarded = Now();
    engine::AdFormatEvents& events = Service().Events(AdFormat::Rewarded);
    Listen(events.loaded, [](AdController& c, const engine::AdInfo&) {
        Log::Info("-------- Rewarded ad loaded --------");
        c.isRewardedAdisbeingLoaded = false;
        // The load has been answered, so its timeout is stopped; left running, it could clear the
        // loading flag in the middle of a later load.
        c.StopRoutine(c.rewardedReset_);
        c.rewardedRetryAttempt = 0;
    });
    Listen(events.loadFailed, [](AdController& c, const engine::AdError& error) {
        ++c.rewardedRetryAttempt;
        Log::Info("-------- Rewarded ad failed to load with error code: " + CodeName(error) + " --------");
        c.isRewardedAdisbeingLoaded = false;
        c.StopRoutine(c.rewardedReset_);
        c.After(RetryDelay(c.rewardedRetryAttempt), [](AdController& self) { self.LoadRewardedAd(); });
    });
    Listen(events.displayFailed, [](AdController& c, const engine::AdError& error, const engine::AdInfo&) {
        AdConstants::resumeFromAds = false;
        Log::Info("-------- Rewarded ad failed to display with error code: " + CodeName(error) + " --------");
        c.UpdateGameSound(true);
        // NoAdAvailable invokes a callback that may destroy this controller, so the reload happens
        // only if the reference still finds it.
        engine::Ref<AdController> self(&c);
        c.NoAdAvailable();
        if (self.Get()) c.LoadRewardedAd();
    });
    Listen(events.displayed, [](AdController&, const engine::AdInfo&) {
        Log::Info("-------- Rewarded ad displayed --------");
        AdConstants::IsAdWasShowing = true;
    });
    Listen(events.clicked, [](AdController&, const engine::AdInfo&) { Log::Info("-------- Rewarded ad clicked --------"); });
    Listen(events.rewardReceived, [](AdController&, const engine::AdReward&, const engine::AdInfo&) {
        Log::Info("-------- Rewarded ad received reward --------");
        // Only a mark is left here. The hidden handler reads it to choose between GaveReward and
        // CancelReward, so this event has to arrive before the close for the reward to run.
        AdConstants::sawRewarded = true;
    });
    Listen(events.hidden, [](AdController& c, const engine::AdInfo&) {
        AdConstants::resumeFromAds = false;
        Log::Info("-------- Rewarded ad dismissed --------");
        // The app-open window is not restarted here; the IsAdWasShowing mark set below makes the
        // next app-open request give way instead.
        c.currentTime_Rewarded = c.interstitialCappingTime = c.Now();
        c.UpdateGameSound(true);
        AdConstants::IsAdWasShowing = true;
        // The reward may destroy anything, this controller included.
        engine::Ref<AdController> self(&c);
        if (AdConstants::sawRewarded)
            c.GaveReward();
        else
            c.CancelReward();
        if (self.Get()) c.LoadRewardedAd();
    });
    Listen(events.revenuePaid, [](AdController&, const engine::AdInfo& info) {
        Log::Info("-------- Rewarded ad revenue paid --------");
        AdConstants::IsAdWasShowing = true;
        PaidAd("Rewarded", info);
    });
    LoadRewardedAd();
}

void AdController::LoadRewardedAd() {
    if (!IsRewardedReadyToLoad()) return;
    isRewardedAdisbeingLoaded = true;
    StopRoutine(rewardedReset_);
    // If no answer comes in time, the flag is cleared so that LoadRewardedAd can ask again; the
    // timeout itself sends no new request. The previous timer is stopped first, or it could cut
    // this load's turn short.
    rewardedReset_ = After(RewardedLoadTimeout, [](AdController& c) { c.isRewardedAdisbeingLoaded = false; });
    Service().LoadFullScreenAd(AdFormat::Rewarded, AdsIds::RewardedAdUnitId);
}

void AdController::ShowRewardedAd(const RewardAction& rewardAction, std::string_view adPlacement) {
    // One action is held at a time, and a new request replaces it. The mark is cleared next to it,
    // so a reward earned in an earlier ad cannot pay for this one.
    gaveRewardAction = rewardAction;
    AdConstants::sawRewarded = false;
    if (IsRewardedAdAvailable()) {
        Analysis(AdType::REWARDED);
        UpdateGameSound(false);
        AdConstants::resumeFromAds = true;
        Service().ShowFullScreenAd(AdFormat::Rewarded, AdsIds::RewardedAdUnitId, adPlacement);
        return;
    }
    Log::Info("-------- Rewarded Ad is not ready yet --------");
    engine::Ref<AdController> self(this);
    NoAdAvailable();
    if (self.Get()) LoadRewardedAd();
}

// The alert comes first because it reaches the world through this controller, which the callback
// may destroy; nothing of the controller is touched after Invoke.
void AdController::NoAdAvailable() {
    Log::Info("-------- No Rewarded Ad Available --------");
    engine::OutsideServices::Of(Owner().GetWorld()).ShowAlert("Try Later", "Ad is Not Available right now.");
    noRewardedVideoMethod.Invoke();
}

void AdController::GaveReward() {
    // The hidden handler has already restarted the capping window before it calls this, so on that
    // path the switch mainly brings currentTime_Interstitial into line.
    if (shouldResetIntersititialTimeOnReward) currentTime_Interstitial = interstitialCappingTime = Now();
    Log::Info("-------- Gave Reward --------");
    // Taken first: the reward runs once, and may destroy its caller and this controller.
    RewardAction action = std::move(gaveRewardAction);
    // A moved-from std::function is valid but may still hold something, so it is emptied
    // explicitly.
    gaveRewardAction = nullptr;
    if (action) action();
}

void AdController::CancelReward() {
    Log::Info("-------- Reward Skipped --------");
    // Dropped before the callback runs: the callback may request a new rewarded ad, and the action
    // of that request must not be wiped.
    gaveRewardAction = nullptr;
    cancelRewardedAdMethod.Invoke();
}

// --- App-open.

bool AdController::IsAppOpenReadyToLoad() const {
    return !AdsIds::AppOpenAdUnitId_MAX.empty() && HasAdsKey() && AdConstants::showApplovinAppOpen && !isAppOpenAdisbeingLoaded &&
           isSdkInitialized;
}

void AdController::InitializeAppOpenAds() {
    if (!IsAppOpenReadyToLoad() || !KelmRemoteConfig::Use_AppOpen_Ad) return;
    Log::Info("-------- Initializing App Open Ad --------");
    currentTime_AppOpenAd = Now();
    engine::AdFormatEvents& events = Service().Events(AdFormat::AppOpen);
    Listen(events.hidden, [](AdController& c, const engine::AdInfo&) {
        if (!c.IsAppOpenReadyToLoad()) return;
        Log::Info("=============> Closed App Open Ads <===============");
        const double now = c.Now();
        // Closing an app-open ad also starts the interstitial's window, so the two formats do not
        // follow each other directly.
        c.currentTime_AppOpenAd = c.appOpenCappingTime = c.interstitialCappingTime = now;
        c.reloadAppOpen();
    });
    Listen(events.loaded, [](AdController& c, const engine::AdInfo&) {
        c.isAppOpenAdisbeingLoaded = false;
        // In the scene with build index 0 a loaded ad is shown straight away, if the switch is on.
        if (c.Owner().GetWorld().ActiveScene().BuildIndex() == 0 && c.showMaxOpenAdOnSplashSecondTime) {
            engine::Ref<AdController> self(&c);
            c.ShowAppLovinAppOpen("AppOpenFirstTime");
            // The controller may be gone after the show call, and then neither its flag nor
            // anything else of it may be touched.
            if (!self.Get()) return;
            // Cleared whether or not an ad appeared, as ShowAppLovinAppOpen reports no result; the
            // attempt on loading is made once.
            c.showMaxOpenAdOnSplashSecondTime = false;
        }
        Log::Info("=============> Loaded App Open Ads <===============");
    });
    Listen(events.loadFailed, [](AdController& c, const engine::AdError&) {
        c.isAppOpenAdisbeingLoaded = false;
        Log::Info("=============> Load Failed App Open Ads <===============");
        ++c.appOpenRetryAttempt;
        c.After(RetryDelay(c.appOpenRetryAttempt), [](AdController& self) { self.reloadAppOpen(); });
    });
    Listen(events.displayFailed, [](AdController&, const engine::AdError&, const engine::AdInfo&) {
        Log::Info("=============> Display Failed App Open Ads <===============");
        // Takes back the mark set just before the show call. Otherwise the next app-open request
        // would be dropped for an ad that never appeared.
        AdConstants::IsAdWasShowing = false;
    });
    Listen(events.revenuePaid, [](AdController&, const engine::AdInfo& info) {
        Log::Info("=============> App Open Ads Renevue Paid <===============");
        PaidAd("AppOpen", info);
    });
    reloadAppOpen();
}

// No readiness test is made here. Initialization and the hidden handler test before they call, and
// the loadFailed handler clears the loading flag before its delayed call.
void AdController::reloadAppOpen() {
    isAppOpenAdisbeingLoaded = true;
    Service().LoadFullScreenAd(AdFormat::AppOpen, AdsIds::AppOpenAdUnitId_MAX);
}

void AdController::ShowAppLovinAppOpen(std::string_view placement) {
    if (!KelmRemoteConfig::Use_AppOpen_Ad) return;
    // The mark costs exactly one request. After an interstitial closes, the first resume clears it
    // and shows nothing, and the second goes on to the time window below.
    if (AdConstants::IsAdWasShowing) {
        AdConstants::IsAdWasShowing = false;
        return;
    }
    if (Now() < appOpenCappingTime + KelmRemoteConfig::adDelayTime_sdk) {
        Log::Info("----- Not Showing App Open Ad due to Time Capping. ------");
        return;
    }
    if (!HasAdsKey()) return;
    if (Service().IsFullScreenAdReady(AdFormat::AppOpen, AdsIds::AppOpenAdUnitId_MAX)) {
        Analysis(AdType::OPEN_AD_MAX);
        // Set before the show, so that the resume which may follow this ad's own close does not
        // bring up another one.
        AdConstants::IsAdWasShowing = true;
        Service().ShowFullScreenAd(AdFormat::AppOpen, AdsIds::AppOpenAdUnitId_MAX, placement);
    } else {
        Log::Info("Load App Open Ad");
        Service().LoadFullScreenAd(AdFormat::AppOpen, AdsIds::AppOpenAdUnitId_MAX);
    }
}

// Only the return to the foreground counts, and each return makes a request; the limits are left
// to ShowAppLovinAppOpen.
void AdController::OnAppPause(bool paused) {
    if (paused) return;
    Log::Info("=============> Calling App Open Ads <===============");
    ShowAppLovinAppOpen("AppOpenOnResume");
}

}  // namespace game
