#pragma once
// The one component that talks to the ad-mediation service. It lives on the persistent
// services object, counts game sessions, starts the service once analytics has started,
// creates and loads the five formats (bottom banner, medium rectangle, interstitial, rewarded,
// app-open), paces the full-screen ones on one capping window, retries failed loads with a
// back-off of 2^min(6, n) seconds, and runs a rewarded ad's reward only when the watched ad
// closes. The full-screen flows are in AdFullScreen.cpp.
//
// The service's callbacks may come on any thread: they are brought to the main thread first.
// Pacing is measured on the monotonic real-time clock, so pausing play does not stop it and a
// change of the device's calendar clock does not shift it.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/services/AdMediation.h"

namespace engine {
class SceneObject;
class World;
}

namespace game {

class AdController : public engine::Component {
public:
    enum class AdStatus : int32_t { Test = 0, Live = 1 };
    enum class CustomMrecPos : int32_t { Top = 0, Bottom = 1 };
    enum class AdType : int32_t {
        STATIC = 0,
        INTERSTITIAL = 1,
        REWARDED = 2,
        REWARDED_INTERSTITIAL = 3,
        NO_AD = 4,
        OPEN_AD = 5,
        OPEN_AD_MAX = 6,
        INTERSTITIAL_LIMITED = 7,
    };
    enum class BannerAdTypes : int32_t { BANNER = 0, ADAPTIVE = 1, NATIVE = 2, IDLE_NATIVE = 3 };
    using RewardAction = std::function<void()>;

    // The pause the interstitial's lead-in holds.
    static constexpr const char* LeadInPauseToken = "InterstitialLeadIn";
    // Real seconds of the lead-in; of the rewarded load's own time-out.
    static constexpr float LeadInSeconds = 2.f;
    static constexpr float RewardedLoadTimeout = 60.f;

    // --- Set in the editor.
    AdStatus adStatus = AdStatus::Live;
    bool useBannerAd = true;
    bool isSmartBanner = false;
    bool isAdaptiveBanner = false;
    bool showBannerOnIntialization = false;
    bool shouldHaveBannerBg = false;
    engine::AdViewPosition bannerPosition = engine::AdViewPosition::BottomCenter;
    bool customMrecPosition = false;
    engine::AdViewPosition NativeBannerPos = engine::AdViewPosition::TopCenter;
    CustomMrecPos MrecPosition = CustomMrecPos::Bottom;
    bool useBannerHeightForMrecOffset = false;
    float mrecOffset = 70.f;
    bool shouldResetIntersititialTimeOnReward = false;
    bool dontDestroyOnLoad = true;
    engine::Ref<engine::SceneObject> adLoadingPanel;
    std::vector<std::string> adaptersUsed;

    // --- Run-time state.
    bool showMaxOpenAdOnSplashSecondTime = false;
    bool isSdkInitialized = false;
    int32_t bannerRetryAttempt = 0;
    int32_t mRecRetryAttempt = 0;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t appOpenRetryAttempt = 0;
    int32_t staticAdCount = 0;
    // Real-time stamps (seconds on the monotonic clock); the lowest value until first set.
    static constexpr double MinimumTime = -1e300;
    double currentTime_banner = MinimumTime;
    double currentTime_Interstitial = MinimumTime;
    double currentTime_Rewarded = MinimumTime;
    double currentTime_AppOpenAd = MinimumTime;
    double appOpenCappingTime = MinimumTime;
    double interstitialCappingTime = MinimumTime;
    bool isBannerAdShowing = false;
    bool isMRECBannerAdShowing = false;
    bool isBannerAdisbeingLoaded = false;
    bool isMRECBannerAdisbeingLoaded = false;
    bool isInterstitialAdisbeingLoaded = false;
    bool isRewardedAdisbeingLoaded = false;
    bool isAppOpenAdisbeingLoaded = false;
    bool isIntersitialOpened = false;
    // True from an interstitial's request until its lead-in ends.
    bool isInterstitialLeadIn = false;

    // --- Static state.
    static inline engine::Ref<AdController> instance;
    static inline RewardAction gaveRewardAction;
    static inline engine::Event<> reviewDialogMethod;
    static inline engine::Event<> noRewardedVideoMethod;
    static inline engine::Event<> cancelRewardedAdMethod;
    static inline engine::Event<const std::map<std::string, std::string>&> onFirebaseRemoteConfigSuccess;
    static inline engine::Event<> maxSdkInitializationAddition;
    static inline engine::Event<bool> updateGameSoundMethod;
    static inline engine::Event<> bannerLoadingFailedMethod;
    static inline engine::Event<> bannerLoadingSuccessfulMethod;
    static inline engine::Event<> nativeBannerLoadingFailedMethod;
    static inline engine::Event<> nativeBannerShowMethod;
    static inline engine::Event<> rewardedAdLoadMethod;
    static inline engine::Event<> rewardedAdLoadFailedMethod;
    static inline engine::Event<> rewardedAdShowingMethod;
    static inline engine::Event<> rewardedAdShowingFailedMethod;

    // The live controller; logs an error when there is none.
    static AdController* Instance();
    // 2^min(6, attempt) seconds: the wait before the next load after `attempt` failures.
    static double RetryDelay(int32_t attempt);

    // The first-run step the privacy panel stores: 1 or more once the player agreed.
    static constexpr const char* PrivacyAgreedKey = "FirstTimeCheck";
    // Tells the services the player's answer on the privacy panel.
    static void SetUserConsent(bool consent);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

    void StartAdController();
    void ShowAd(AdType type, std::string_view adPlacement, const RewardAction& rewardAction);
    void LoadAd(AdType type);
    void ShowBannerAd(BannerAdTypes type, std::string_view placement);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);
    bool IsInterstitialAdAvailable() const;
    bool IsInterTimeComplete() const;
    bool IsRewardedAdAvailable() const;
    bool IsAppOpenAdAvailable() const;
    void ShowAppLovinAppOpen(std::string_view placement);
    void PromptRateMenu(bool ratePopUp);
    void OnFirebaseCompleteFetching(const std::map<std::string, std::string>& fetchValue);
    void UpdateGameSound(bool status);
    void UpdateGame_Sounds_Banners(bool status);
    void ToggleBannerVisibility(bool show);
    void ToggleMRecVisibility(bool show);
    void LoadBanner();
    void LoadMRec();
    void ResetBannerTime();
    void ResetInterstitialTime();
    void ResetRewardedTime();
    void ResetAppOpenTime();
    bool IsBannerAdAvailable() const;
    bool IsMRecBannerAdAvailable() const;
    bool IsBannerAdReadyToLoad() const;
    bool IsMRecBannerAdReadToLoad() const;
    engine::Routine showingIOSRate(bool ratePopUp);
    void LoadAdapters() {}

    // The medium rectangle's custom position in density-independent units, for a safe area
    // of `width` x `height` pixels, a density and the banner height the service reports.
    struct MrecPoint {
        float x = 0.f, y = 0.f;
    };
    MrecPoint CustomMrecPoint(float width, float height, float density, float bannerHeight) const;

    // --- Full-screen flows (AdFullScreen.cpp).
    void ShowInterstitial(std::string_view adPlacement);
    void LoadInterstitial();
    void ShowRewardedAd(const RewardAction& rewardAction, std::string_view adPlacement);
    void LoadRewardedAd();
    void NoAdAvailable();
    void GaveReward();
    void CancelReward();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("adStatus", &AdController::adStatus);
        v.Field("useBannerAd", &AdController::useBannerAd);
        v.Field("isSmartBanner", &AdController::isSmartBanner);
        v.Field("isAdaptiveBanner", &AdController::isAdaptiveBanner);
        v.Field("showBannerOnIntialization", &AdController::showBannerOnIntialization);
        v.Field("shouldHaveBannerBg", &AdController::shouldHaveBannerBg);
        v.Field("bannerPosition", &AdController::bannerPosition);
        v.Field("customMrecPosition", &AdController::customMrecPosition);
        v.Field("NativeBannerPos", &AdController::NativeBannerPos);
        v.Field("MrecPosition", &AdController::MrecPosition);
        v.Field("useBannerHeightForMrecOffset", &AdController::useBannerHeightForMrecOffset);
        v.Field("mrecOffset", &AdController::mrecOffset);
        v.Field("shouldResetIntersititialTimeOnReward", &AdController::shouldResetIntersititialTimeOnReward);
        v.Field("dontDestroyOnLoad", &AdController::dontDestroyOnLoad);
        v.Field("adLoadingPanel", &AdController::adLoadingPanel);
        v.Field("adaptersUsed", &AdController::adaptersUsed);
        v.Method("StartAdController", &AdController::StartAdController);
    }

private:
    static void TellConsent(engine::World& world, bool consent);
    engine::AdMediation& Service() const;
    double Now() const;
    bool HasAdsKey() const;
    // Runs `f` now on the main thread, else queues it there; dropped once the controller is gone.
    static void Deliver(const engine::Ref<AdController>& self, std::thread::id mainThread, std::function<void(AdController&)> f);
    // Subscribes `handler` to `event` of the service, through Deliver; kept for OnDestroy.
    template <class... Args, class H>
    void Listen(engine::Event<Args...>& event, H handler);
    // Runs `f` after `seconds` of real time, as long as this lives and is active.
    engine::RoutineHandle After(double seconds, std::function<void(AdController&)> f);
    engine::Routine AfterRoutine(double seconds, std::function<void(AdController&)> f);

    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeAppOpenAds();
    void ShowBanner(std::string_view placement);
    void HideBanner();
    void ShowMRec(std::string_view placement);
    void HideMRec();
    void reloadAppOpen();
    engine::Routine InterstitialLeadIn(std::string placement);
    bool IsInterstitialReadyToLoad() const;
    bool IsRewardedReadyToLoad() const;
    bool IsAppOpenReadyToLoad() const;

    std::thread::id mainThread_;
    engine::AdMediation* subscribedTo_ = nullptr;
    std::vector<std::function<void(engine::AdMediation&)>> unsubscribe_;
    engine::RoutineHandle rewardedReset_;
    bool registered_ = false;
    bool leadInPause_ = false;
};

template <class... Args, class H>
void AdController::Listen(engine::Event<Args...>& event, H handler) {
    engine::EventHandle h = event.Add([self = engine::Ref<AdController>(this), main = mainThread_, handler](Args... args) {
        // The arguments are copied: the call may be carried to the main thread.
        Deliver(self, main, [handler, args = std::make_tuple(std::decay_t<Args>(args)...)](AdController& c) {
            std::apply([&](const auto&... a) { handler(c, a...); }, args);
        });
    });
    unsubscribe_.push_back([&event, h](engine::AdMediation&) { event.Remove(h); });
}

inline constexpr engine::EnumEntry<AdController::AdStatus> kAdStatusNames[] = {{AdController::AdStatus::Test, "Test"},
                                                                              {AdController::AdStatus::Live, "Live"}};
constexpr std::span<const engine::EnumEntry<AdController::AdStatus>> EnumMembers(AdController::AdStatus) { return kAdStatusNames; }
inline constexpr engine::EnumEntry<AdController::CustomMrecPos> kCustomMrecPosNames[] = {
    {AdController::CustomMrecPos::Top, "Top"}, {AdController::CustomMrecPos::Bottom, "Bottom"}};
constexpr std::span<const engine::EnumEntry<AdController::CustomMrecPos>> EnumMembers(AdController::CustomMrecPos) {
    return kCustomMrecPosNames;
}

}  // namespace game
