/*
 * Drives the ad service from start-up to the two banner views, and holds the gates that decide
 * when a full-screen ad counts as available. OnCreate claims the static instance and sends the
 * stored consent, StartAdController subscribes and initializes the service, and its initialized
 * event leads to OnSdkInitialized, which sets up each format. From then on the service's events
 * move the state: a load result sets or clears the loading and showing flags, which the
 * availability and toggle methods read. Each subscription leaves an undo step that OnDestroy runs.
 * The ads key, the AdConstants switches, the unit ids and the real-time stamps are the shared
 * conditions behind most requests.
 */
#include "game/services/AdController.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/MainThreadExecuter.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsIds.h"
#include "game/services/DeviceSettingsManager.h"
#include "game/services/InappReviewManager.h"
#include "game/services/KelmAnalysisManager.h"

ENGINE_REGISTER_COMPONENT(game::AdController, "AdController");

namespace game {

using engine::AdFormat;
using engine::Log;

// --- Plumbing.

AdController* AdController::Instance() {
    // Null is still returned after the error is logged, so callers have to check the result.
    AdController* c = instance.Get();
    if (!c) Log::Error("AdController instance is null. Make sure the instance is initialized before accessing it.");
    return c;
}

// The attempt is clamped to 0..6, so the wait stays between 1 and 64 seconds: attempt 3 gives 8,
// and attempt 9 gives 64 like attempt 6.
double AdController::RetryDelay(int32_t attempt) { return std::pow(2.0, double(std::min(6, std::max(0, attempt)))); }

engine::AdMediation& AdController::Service() const { return engine::OutsideServices::Of(Owner().GetWorld()).Ads(); }

double AdController::Now() const { return Owner().GetWorld().GetClock().realtimeSinceStartup; }

bool AdController::HasAdsKey() const { return AdConstants::shouldDisplayAds(); }

void AdController::Deliver(const engine::Ref<AdController>& self, std::thread::id mainThread, std::function<void(AdController&)> f) {
    // Called back perhaps from another thread: the controller is looked at only on the main one.
    MainThreadExecuter::RunOn(mainThread, [self, f = std::move(f)] {
        // The reference is resolved when the call runs, not when it is queued, so an event that
        // arrives late for a destroyed controller does nothing.
        if (AdController* c = self.Get()) f(*c);
    });
}

// The callback is taken by value so that it lives in the routine's own frame through the wait; a
// reference could dangle by the time it resumes.
engine::Routine AdController::AfterRoutine(double seconds, std::function<void(AdController&)> f) {
    co_await engine::WaitRealSeconds{float(seconds)};
    f(*this);
}

engine::RoutineHandle AdController::After(double seconds, std::function<void(AdController&)> f) {
    return StartRoutine(AfterRoutine(seconds, std::move(f)));
}

// Static, so the panel can report an answer without a controller. With no current world the answer
// goes nowhere from here; OnCreate sends the stored one at the next start.
void AdController::SetUserConsent(bool consent) {
    if (engine::World* world = engine::World::CurrentOrNull()) TellConsent(*world, consent);
}

// Mediation, the banner network and analytics get the same answer together, so they cannot
// disagree. A new service that needs consent belongs here, since both the panel and OnCreate come
// through this method.
void AdController::TellConsent(engine::World& world, bool consent) {
    engine::OutsideServices& services = engine::OutsideServices::Of(world);
    services.Ads().SetHasUserConsent(consent);
    services.BannerNetwork().SetHasUserConsent(consent);
    services.Analytics().SetConsent(consent);
}

// --- Creation and start-up.

void AdController::OnCreate() {
    // Must be set before any Listen call, because each subscription copies this id to know where
    // to deliver its events.
    mainThread_ = std::this_thread::get_id();
    // A player's device shows warnings and errors only, until the remote settings name it.
    Log::SetOutputLevel(engine::LogLevel::Warning);
    // A second controller, for instance from a reloaded scene, removes its own object and leaves
    // before touching consent, the session count or registered_, so the first one keeps its state.
    if (instance.Get() && instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance.Reset(this);
    registered_ = true;
    // The store's review flow runs beside the controller.
    if (!GetComponent<InappReviewManager>()) Owner().AddComponent<InappReviewManager>();
    // The services of a fresh game start: nothing of an earlier run's ads is still on the way.
    AdConstants::ForgetAdInFlight();
    // The action is static and would otherwise outlive the controller that stored it, letting an
    // old reward be paid in a new run.
    gaveRewardAction = nullptr;
    if (dontDestroyOnLoad) Owner().GetWorld().KeepAcrossScenes(Owner());
    // Consent is the player's to give on the privacy panel; until then the service hears
    // "no consent" (a player who agreed in an earlier run has agreed).
    TellConsent(Owner().GetWorld(), engine::Preferences().GetInt(PrivacyAgreedKey, 0) >= 1);
    Service().SetDoNotSell(false);
    AdConstants::CountGameSession();
}

void AdController::OnDestroy() {
    // Every callback this subscribed goes, whichever format it belongs to.
    if (subscribedTo_) {
        engine::World& world = Owner().GetWorld();
        // The undo steps hold references to events inside the service, so they run only if the
        // world still has that same service. If it is gone or replaced, they are just dropped.
        if (engine::OutsideServices* services = world.GetSystem<engine::OutsideServices>())
            if (&services->Ads() == subscribedTo_)
                for (auto& undo : unsubscribe_) undo(*subscribedTo_);
    }
    unsubscribe_.clear();
    subscribedTo_ = nullptr;
    // A lead-in cut short gives its pause back.
    if (leadInPause_) GameplayUtils::ResumeGame(LeadInPauseToken);
    leadInPause_ = false;
    // Only the registered controller clears the instance; a duplicate being destroyed must not
    // unregister the live one.
    if (registered_ && instance.Get() == this) instance.Reset();
}

void AdController::StartAdController() {
    engine::AdMediation& service = Service();
    // The service's own logs stay on only at the Info level. OnCreate sets Warning, so they are
    // off unless the level was changed in between.
    service.SetExtraParameter("disable_all_logs", Log::OutputLevel() == engine::LogLevel::Info ? "false" : "true");
    engine::Preferences().GetInt(AdConstants::AppOpenSplashKey, 0);
    engine::Preferences().SetInt(AdConstants::AppOpenSplashKey, 1);
    showMaxOpenAdOnSplashSecondTime = true;
    engine::Device().sleepTimeout = engine::SleepTimeout::NeverSleep;
    // Device tiering writes the AdConstants switches, so it has to run before the service starts
    // and the formats read them.
    if (DeviceSettingsManager* tiering = GetComponent<DeviceSettingsManager>()) tiering->ApplyDeviceSettings();
    // A repeated call with the same service does not subscribe again; otherwise OnSdkInitialized
    // would run twice and every format would be set up twice. The subscription also comes before
    // Initialize so that an immediate event is not missed.
    if (subscribedTo_ != &service) {
        subscribedTo_ = &service;
        Listen(service.initialized, [](AdController& c) { c.OnSdkInitialized(); });
    }
    service.Initialize();
}

void AdController::OnSdkInitialized() {
    // Set first, because the ready checks used by the set-up calls below require it; with it still
    // false InitializeBannerAds would return without creating a view.
    isSdkInitialized = true;
    Log::Info("MAX SDK Initialized");
    InitializeBannerAds();
    InitializeMRecAds();
    // The flag only decides whether app-open is set up ahead of the interstitial and rewarded
    // formats or after them; exactly one of the two calls runs if it does not change in between.
    if (showMaxOpenAdOnSplashSecondTime) InitializeAppOpenAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    if (!showMaxOpenAdOnSplashSecondTime) InitializeAppOpenAds();
    maxSdkInitializationAddition.Invoke();
    // The handlers just invoked may have destroyed or replaced this controller, so nothing more is
    // done unless it is still the registered one.
    if (!instance.Get() || instance.Get() != this) return;
    if (adStatus == AdStatus::Test) Service().ShowMediationDebugger();
    Service().SetExtraParameter("pisw", "true");
}

// --- The interface.

void AdController::ShowAd(AdType type, std::string_view adPlacement, const RewardAction& rewardAction) {
    // Values above 3 (NO_AD, the app-open types and INTERSTITIAL_LIMITED) are ignored here.
    if (int32_t(type) > 3) return;
    // Both rewarded types take the same path and skip the ads key, so they stay on offer when
    // other ads are turned off. An empty action is only logged; the ad is still requested.
    if (type == AdType::REWARDED || type == AdType::REWARDED_INTERSTITIAL) {
        if (!rewardAction) Log::Info("Your Reward Action is null User will not Get any Reward");
        ShowRewardedAd(rewardAction, adPlacement);
        return;
    }
    // STATIC and INTERSTITIAL share the interstitial path and need the ads key.
    if (HasAdsKey()) ShowInterstitial(adPlacement);
}

// Uses the same split as ShowAd: rewarded loads ignore the ads key, interstitial loads need it.
void AdController::LoadAd(AdType type) {
    if (int32_t(type) > 3) return;
    if (type == AdType::REWARDED || type == AdType::REWARDED_INTERSTITIAL)
        LoadRewardedAd();
    else if (HasAdsKey())
        LoadInterstitial();
}

void AdController::ShowBannerAd(BannerAdTypes type, std::string_view placement) {
    // useBannerAd gates the medium rectangle as well as the bottom banner. IDLE_NATIVE matches no
    // branch and does nothing.
    if (!HasAdsKey() || !useBannerAd) return;
    if (type == BannerAdTypes::BANNER || type == BannerAdTypes::ADAPTIVE)
        ShowBanner(placement);
    else if (type == BannerAdTypes::NATIVE)
        ShowMRec(placement);
}

// Has no ads-key or useBannerAd check, so a view already on screen can still be taken down after
// ads are turned off.
void AdController::HideBannerAd(BannerAdTypes type) {
    if (type == BannerAdTypes::BANNER || type == BannerAdTypes::ADAPTIVE)
        HideBanner();
    else if (type == BannerAdTypes::NATIVE)
        HideMRec();
}

// Only hides: the view stays created, so a later ShowBannerAd can use it again.
void AdController::DestroyBannerAd(BannerAdTypes type) { HideBannerAd(type); }

// The empty-id test comes first so the service is not asked about a blank unit. The gap counts
// from the last ResetInterstitialTime: with a stamp of 100 and adDelay 1, it is available from
// 101. An unset stamp is hugely negative, so the first ad does not wait.
bool AdController::IsInterstitialAdAvailable() const {
    return !AdsIds::InterstitialAdUnitId.empty() && Service().IsFullScreenAdReady(AdFormat::Interstitial, AdsIds::InterstitialAdUnitId) &&
           HasAdsKey() && AdConstants::showInterstitialAd && isSdkInitialized && Now() >= currentTime_Interstitial + AdConstants::adDelay;
}

// Does not ask for the ads key, in line with ShowAd. It has its own stamp and delay: a stamp of
// 100 with AdDelayReward 2 opens at 102.
bool AdController::IsRewardedAdAvailable() const {
    return !AdsIds::RewardedAdUnitId.empty() && Service().IsFullScreenAdReady(AdFormat::Rewarded, AdsIds::RewardedAdUnitId) &&
           AdConstants::showRewardedAd && Now() >= currentTime_Rewarded + AdConstants::AdDelayReward && isSdkInitialized;
}

// Shares adDelay with the interstitial but measures it from its own stamp.
bool AdController::IsAppOpenAdAvailable() const {
    return !AdsIds::AppOpenAdUnitId_MAX.empty() && Service().IsFullScreenAdReady(AdFormat::AppOpen, AdsIds::AppOpenAdUnitId_MAX) &&
           HasAdsKey() && AdConstants::showApplovinAppOpen && isSdkInitialized && Now() >= currentTime_AppOpenAd + AdConstants::adDelay;
}

void AdController::PromptRateMenu(bool) {
    if (!AdConstants::shouldDisplayRateMenu()) return;
    // The rectangle is hidden before the handlers run, so it is not left over the dialog they
    // open.
    HideMRec();
    reviewDialogMethod.Invoke();
}

void AdController::OnFirebaseCompleteFetching(const std::map<std::string, std::string>& fetchValue) {
    onFirebaseRemoteConfigSuccess.Invoke(fetchValue);
}

void AdController::UpdateGameSound(bool status) {
    Log::Info(std::string("-------- Game Sound => ") + (status ? "ON" : "OFF") + " --------");
    updateGameSoundMethod.Invoke(status);
}

void AdController::UpdateGame_Sounds_Banners(bool status) { UpdateGameSound(status); }

// Changes visibility without touching isBannerAdShowing, so a banner toggled off can be toggled
// back on. After HideBanner the flag is false, and this does nothing until a load succeeds.
void AdController::ToggleBannerVisibility(bool show) {
    if (!useBannerAd || !HasAdsKey() || !isBannerAdShowing) return;
    if (show)
        Service().ShowAdView(AdsIds::BannerAdUnitId);
    else
        Service().HideAdView(AdsIds::BannerAdUnitId);
}

void AdController::ToggleMRecVisibility(bool show) {
    // Unlike the banner's toggle, this checks neither the ads key nor useBannerAd, only that a
    // loaded rectangle counts as showing.
    if (!isMRECBannerAdShowing) return;
    if (show)
        Service().ShowAdView(AdsIds::MRECBannerAdUnitId);
    else
        Service().HideAdView(AdsIds::MRECBannerAdUnitId);
}

void AdController::ResetBannerTime() { currentTime_banner = Now(); }
// Restarts the gap that IsInterstitialAdAvailable measures; the rewarded and app-open resets do
// the same for their own checks.
void AdController::ResetInterstitialTime() { currentTime_Interstitial = Now(); }
void AdController::ResetRewardedTime() { currentTime_Rewarded = Now(); }
void AdController::ResetAppOpenTime() { currentTime_AppOpenAd = Now(); }

bool AdController::IsBannerAdReadyToLoad() const {
    return !AdsIds::BannerAdUnitId.empty() && HasAdsKey() && AdConstants::showBannerAd && isSdkInitialized;
}

bool AdController::IsMRecBannerAdReadToLoad() const {
    return !AdsIds::MRECBannerAdUnitId.empty() && HasAdsKey() && AdConstants::showNativeBannerAd && isSdkInitialized;
}

// Ready to load and with no request pending. ShowBanner also marks a request as pending, so this
// is false from then until a load result arrives.
bool AdController::IsBannerAdAvailable() const { return IsBannerAdReadyToLoad() && !isBannerAdisbeingLoaded; }

bool AdController::IsMRecBannerAdAvailable() const { return IsMRecBannerAdReadToLoad() && !isMRECBannerAdisbeingLoaded; }

engine::Routine AdController::showingIOSRate(bool) { co_await engine::NextFrame{}; }

// --- The bottom banner.

void AdController::InitializeBannerAds() {
    if (!useBannerAd || !IsBannerAdReadyToLoad()) return;
    Log::Info("-------- Initializing Banner ad --------");
    engine::AdFormatEvents& events = Service().Events(AdFormat::Banner);
    // Handlers are added before the view is created so that no early load result is lost. They use
    // the controller passed in, not a captured pointer, because they may run after this one is
    // gone.
    Listen(events.loaded, [](AdController& c, const engine::AdInfo&) {
        if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->AdAnalysis(BannerAdTypes::BANNER);
        Log::Info("-------- Banner ad loaded --------");
        c.isBannerAdisbeingLoaded = false;
        c.isBannerAdShowing = true;
        c.bannerRetryAttempt = 0;
    });
    Listen(events.loadFailed, [](AdController& c, const engine::AdError& error) {
        Log::Info(std::string("-------- Banner ad failed to load with error code: ") + engine::EnumName(error.code) + " --------");
        c.isBannerAdisbeingLoaded = false;
        c.isBannerAdShowing = false;
        // Counted before the wait is worked out, so the first failure waits 2 seconds, the second
        // 4, and the sixth and later 64. A successful load sets the count back to zero.
        ++c.bannerRetryAttempt;
        c.After(RetryDelay(c.bannerRetryAttempt), [](AdController& self) { self.LoadBanner(); });
    });
    Listen(events.clicked, [](AdController&, const engine::AdInfo&) { Log::Info("-------- Banner ad clicked --------"); });
    Listen(events.revenuePaid, [](AdController&, const engine::AdInfo& info) {
        Log::Info("-------- Banner ad revenue paid --------");
        if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->PaidAdAnalytics("Banner", info);
    });
    engine::AdMediation& service = Service();
    isBannerAdShowing = false;
    service.CreateAdView(AdFormat::Banner, AdsIds::BannerAdUnitId, bannerPosition);
    // A smart banner takes the full device width; otherwise it is the fixed 320 wide.
    service.SetAdViewWidth(AdsIds::BannerAdUnitId, isSmartBanner ? float(engine::Device().screenWidth) : 320.f);
    service.SetAdViewPlacement(AdsIds::BannerAdUnitId, "Banner");
    if (isAdaptiveBanner) service.SetAdViewExtraParameter(AdsIds::BannerAdUnitId, "adaptive_banner", "true");
    // Black in either case; only the alpha changes, from fully opaque to fully transparent.
    service.SetAdViewBackgroundColor(AdsIds::BannerAdUnitId, engine::Color{0.f, 0.f, 0.f, shouldHaveBannerBg ? 1.f : 0.f});
}

void AdController::LoadBanner() {
    Log::Info("-------- Loading Banner ad --------");
    isBannerAdisbeingLoaded = true;
    Service().LoadAdView(AdsIds::BannerAdUnitId);
}

void AdController::ShowBanner(std::string_view placement) {
    Log::Info("-------- Showing Banner ad --------");
    // Only the loaded event sets isBannerAdShowing, so ToggleBannerVisibility does not treat this
    // banner as showing merely because it was requested.
    isBannerAdisbeingLoaded = true;
    Service().SetAdViewPlacement(AdsIds::BannerAdUnitId, placement);
    Service().ShowAdView(AdsIds::BannerAdUnitId);
}

void AdController::HideBanner() {
    isBannerAdShowing = false;
    Log::Info("-------- Hiding Banner ad --------");
    Service().HideAdView(AdsIds::BannerAdUnitId);
}

// --- The medium rectangle.

AdController::MrecPoint AdController::CustomMrecPoint(float width, float height, float density, float bannerHeight) const {
    // Guards the divisions below; a density of zero or less is treated as one pixel per unit.
    if (density <= 0.f) density = 1.f;
    // A reported height of 0 is replaced by 60, so the banner-based offset is 78 rather than
    // nothing; a height of 50 gives 65.
    const float banner = bannerHeight == 0.f ? 60.f : bannerHeight;
    const float offset = useBannerHeightForMrecOffset ? 1.3f * banner : mrecOffset;
    MrecPoint p;
    // Centres a rectangle of 300 by 250 units, working in pixels and then dividing by the density.
    // For 1080 x 1920 at density 3, x is (1080 - 900) / 2 / 3 = 30. With the default offset of 70,
    // y is (1920 - 750) / 3 - 70 = 320 at the bottom, or simply 70 at the top.
    p.x = (width - 300.f * density) * 0.5f / density;
    p.y = MrecPosition == CustomMrecPos::Bottom ? (height - 250.f * density) / density - offset : offset;
    return p;
}

void AdController::InitializeMRecAds() {
    // Only the unit id is required here, so the view is created even when the ads key or the
    // native-banner switch is off; ShowBannerAd checks the key before showing it.
    if (AdsIds::MRECBannerAdUnitId.empty()) return;
    Log::Info("-------- Initializing MRec Banner Ad  --------");
    engine::AdFormatEvents& events = Service().Events(AdFormat::MRec);
    Listen(events.loaded, [](AdController& c, const engine::AdInfo&) {
        if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->AdAnalysis(BannerAdTypes::NATIVE);
        Log::Info("-------- MRec ad loaded --------");
        c.isMRECBannerAdisbeingLoaded = false;
        c.isMRECBannerAdShowing = true;
        c.mRecRetryAttempt = 0;
    });
    Listen(events.loadFailed, [](AdController& c, const engine::AdError& error) {
        Log::Info(std::string("-------- MRec ad failed to load with error code: ") + engine::EnumName(error.code) + " --------");
        c.isMRECBannerAdisbeingLoaded = false;
        c.isMRECBannerAdShowing = false;
        ++c.mRecRetryAttempt;
    });
    Listen(events.clicked, [](AdController&, const engine::AdInfo&) { Log::Info("-------- MRec ad clicked --------"); });
    Listen(events.revenuePaid, [](AdController&, const engine::AdInfo& info) {
        Log::Info("-------- MRec ad revenue paid --------");
        if (KelmAnalysisManager* a = KelmAnalysisManager::Instance.Get()) a->PaidAdAnalytics("MRec", info);
    });
    engine::AdMediation& service = Service();
    isMRECBannerAdShowing = false;
    // A custom position is worked out once, from the screen size at this moment, and is not
    // recomputed here if the screen changes later.
    if (customMrecPosition) {
        const engine::DeviceInfo& d = engine::Device();
        const MrecPoint p = CustomMrecPoint(float(d.screenWidth), float(d.screenHeight), service.ScreenDensity(), service.BannerLayoutHeight());
        service.CreateAdView(AdFormat::MRec, AdsIds::MRECBannerAdUnitId, p.x, p.y);
    } else {
        service.CreateAdView(AdFormat::MRec, AdsIds::MRECBannerAdUnitId, NativeBannerPos);
    }
    service.SetAdViewPlacement(AdsIds::MRECBannerAdUnitId, "MRec");
}

void AdController::LoadMRec() {
    if (AdsIds::MRECBannerAdUnitId.empty()) return;
    isMRECBannerAdShowing = false;
    isMRECBannerAdisbeingLoaded = true;
    Service().ShowAdView(AdsIds::MRECBannerAdUnitId);
}

void AdController::ShowMRec(std::string_view placement) {
    if (AdsIds::MRECBannerAdUnitId.empty()) return;
    // The showing flag drops until the loaded event arrives, so ToggleMRecVisibility has no effect
    // in between.
    isMRECBannerAdShowing = false;
    isMRECBannerAdisbeingLoaded = true;
    Log::Warning("$$Tag: Showing MRec ");
    Service().SetAdViewPlacement(AdsIds::MRECBannerAdUnitId, placement);
    Service().ShowAdView(AdsIds::MRECBannerAdUnitId);
}

void AdController::HideMRec() {
    // Clearing the flag keeps ToggleMRecVisibility from bringing back a rectangle that was
    // deliberately hidden.
    isMRECBannerAdShowing = false;
    Service().HideAdView(AdsIds::MRECBannerAdUnitId);
}

}  // namespace game
