#pragma once
// The one door to advertising and analytics: gameplay, menus and offers call it (mostly
// through the one-line forwarders of MyAdsScript) with a placement or event name and never
// talk to a service. The facade only decides whether the ad controller is there and which ad
// network serves the bottom banner in the player's country; readiness, pacing and rewards are
// the controller's. With no controller the ad calls only log, no analytics event leaves the
// game, and a rewarded video grants its reward at once.

#include <cstdint>
#include <functional>
#include <string_view>

namespace game {

class AdsManager {
public:
    using RewardAction = std::function<void()>;

    // With the controller, the reward runs later and only after a fully watched ad; without
    // it, at once. Then logs "======================= SHOW REWARDED AD: <placement> ...".
    static void ShowRewardedVideo(std::string_view placement, const RewardAction& rewardAction);
    // Logs "======================= Show Interstitial: <placement> =======================".
    static void ShowInterstitialAD(std::string_view placement);
    // The bottom banner: the mediation service's in one country, the second network's elsewhere.
    static void ShowBannerAD(std::string_view placement);
    static void HideBannerAD();
    static void DestroyBannerAD();
    // The medium rectangle, always the mediation service's.
    static void ShowMRecAD(std::string_view placement);
    static void HideMRecAD();
    static void DestroyMRecAD();
    // An interstitial is loaded, paced and out of the capping window.
    static bool IsInterstitialAvailable();
    // Logs "Events: " + name; sent as an analytics event only with the controller and the
    // analytics manager.
    static void LogEvent(std::string_view name);
};

// One-line forwarders to the facade, for buttons and gameplay.
class MyAdsScript {
public:
    // Read by nothing; written by CheckDeviceRam.
    int32_t maxRAMAllowed = 2048;
    static inline bool twoGbRam = false;
    static inline bool lowDevice = false;

    static void ShowRewardedVideo(std::string_view placement, const AdsManager::RewardAction& rewardAction) {
        AdsManager::ShowRewardedVideo(placement, rewardAction);
    }
    static void ShowInterstatialAd(std::string_view placement) { AdsManager::ShowInterstitialAD(placement); }
    static void ShowMRecAD(std::string_view placement) { AdsManager::ShowMRecAD(placement); }
    static void HideMrecAD() { AdsManager::HideMRecAD(); }
    static void ShowBannerAD(std::string_view placement) { AdsManager::ShowBannerAD(placement); }
    static void HideBannerAD() { AdsManager::HideBannerAD(); }
    static void LogEvent(std::string_view msg) { AdsManager::LogEvent(msg); }
    // The rating question, when the controller is there and a rating may still be asked.
    static void PromptRateMenu();

    // Stores "Slot0" and "Slot10" as 1.
    void UnlockFirstTwoGuns();
    // Logs the device's memory and sets the two flags by it.
    void CheckDeviceRam();
};

}  // namespace game
