#pragma once
// The ad layer's switches and delays (device tiering writes them; the ad controller reads
// them) and its preference-store keys: "ADS_KEY" (ads shown only while 1), "RATE_KEY" (a
// rating may be asked only while 1), "GameSession" (one more at every start of the ad
// controller), "AppOpenSplash" and "CP_Menu".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace game {

class AdConstants {
public:
    enum class States : int32_t {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        OnRewardedInterstitial = 9,
    };
    enum class RewardedAdsShowState : int32_t { None = 0, Rewarded = 1, RewardedInterstitial = 2 };

    static constexpr const char* AdsKey = "ADS_KEY";
    static constexpr const char* RateKey = "RATE_KEY";
    static constexpr const char* GameSessionKey = "GameSession";
    static constexpr const char* AppOpenSplashKey = "AppOpenSplash";
    static constexpr const char* CPMenuKey = "CP_Menu";

    static inline bool shouldShowRateMenu = false;
    static inline bool isfirstTime = false;
    static inline bool isAdmobSDKInitilized = false;
    static inline bool isLowEndDevice = false;
    static inline bool limitAds = false;
    static inline bool showBannerAd = true;
    static inline bool showAdaptiveBannerAd = true;
    static inline bool showNativeBannerAd = true;
    static inline bool showStaticAd = true;
    static inline bool showInterstitialAd = true;
    static inline bool showRewardedAd = true;
    static inline bool showRewardedInterstitialAd = true;
    static inline bool showApplovinAppOpen = true;
    static inline bool showAdmobAppOpen = true;
    // Seconds: the least gap before the next interstitial; the least gap between rewarded ads.
    static inline int32_t adDelay = 1;
    static inline int32_t AdDelayReward = 2;
    static inline bool sawRewarded = false;
    static inline bool resumeFromAds = false;
    static inline bool IsAdWasShowing = false;
    static inline bool isUiOverNgui = false;
    static inline bool showAppOpenAfterAd = false;
    static inline int32_t firstAppOpenSession = 2;
    static inline States currentState = States::OnGameOver;
    // The store's package identifier: a build setting.
    static std::string packageName();

    static bool shouldDisplayAds();
    // Stores "ADS_KEY" 0 and hides the banners of both networks.
    static void disableAds();
    static void EnableAds();
    static bool shouldDisplayRateMenu();
    static void userHasRatedApp();
    static void CountGameSession();
    static int32_t getGameSession();
    static bool CanShowFirstAppOpen();
    static bool isInternetReachable();
    static bool GetInternetStatus();
    // This machine has no package manager to ask: nothing is installed.
    static bool checkPackageAppIsPresent(std::string_view package);
    static bool shouldDisplayCPMenu();
    static void EnableGC();
    // "<color=c><b>text</b></color>" (without the bold tags when not bold), for log lines.
    static std::string Colorize(std::string_view text, std::string_view color, bool bold);

    // Every switch back to its start value.
    static void ResetSwitches();
    // A new game start has no ad on screen and no return from one: the skip an ad's own
    // resume earns belongs to the run that showed it.
    static void ForgetAdInFlight();
};

inline constexpr engine::EnumEntry<AdConstants::States> kAdStatesNames[] = {
    {AdConstants::States::OnGameOver, "OnGameOver"},
    {AdConstants::States::OnPlaying, "OnPlaying"},
    {AdConstants::States::OnBecomeActive, "OnBecomeActive"},
    {AdConstants::States::OnPause, "OnPause"},
    {AdConstants::States::OnMainMenu, "OnMainMenu"},
    {AdConstants::States::OnMoreGames, "OnMoreGames"},
    {AdConstants::States::OnHalfSummaryMenu, "OnHalfSummaryMenu"},
    {AdConstants::States::Default, "Default"},
    {AdConstants::States::OnRewarded, "OnRewarded"},
    {AdConstants::States::OnRewardedInterstitial, "OnRewardedInterstitial"}};
constexpr std::span<const engine::EnumEntry<AdConstants::States>> EnumMembers(AdConstants::States) { return kAdStatesNames; }

}  // namespace game
