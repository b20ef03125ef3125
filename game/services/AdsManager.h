#pragma once
// The one door to advertising and analytics: gameplay and menus call it (mostly through the
// one-line forwarders of MyAdsScript) with a placement or event name and never talk to a
// service directly. No ad or analytics service is linked in: events and ad requests are
// written to the log, and a rewarded video grants its reward at once.

#include <functional>
#include <string_view>

namespace game {

class AdsManager {
public:
    using RewardAction = std::function<void()>;

    // With no ad controller the reward runs at once, before the line
    // "======================= SHOW REWARDED AD: <placement> =======================".
    static void ShowRewardedVideo(std::string_view placement, const RewardAction& rewardAction);
    // Logs "======================= Show Interstitial: <placement> =======================".
    static void ShowInterstitialAD(std::string_view placement);
    // The medium rectangle: logs "======================= Show Max MREC: <placement> ..."
    // and "======================= Hide Max MRec =======================".
    static void ShowMRecAD(std::string_view placement);
    static void HideMRecAD();
    // Logs "Events: " + name; a parameterless analytics event.
    static void LogEvent(std::string_view name);
};

// One-line forwarders to the facade, for buttons and gameplay.
class MyAdsScript {
public:
    static void ShowRewardedVideo(std::string_view placement, const AdsManager::RewardAction& rewardAction) {
        AdsManager::ShowRewardedVideo(placement, rewardAction);
    }
    static void ShowInterstatialAd(std::string_view placement) { AdsManager::ShowInterstitialAD(placement); }
    static void ShowMRecAD(std::string_view placement) { AdsManager::ShowMRecAD(placement); }
    static void HideMrecAD() { AdsManager::HideMRecAD(); }
    static void LogEvent(std::string_view name) { AdsManager::LogEvent(name); }
};

}  // namespace game
