/*
 * Builds the single template that holds the ad settings: a table of rows for each Android version,
 * four sets of ad switches and a list of device models. Row and Marks fill the version rows, Tier
 * fills the switch sets, and AdsSettingsTemplate joins them in one AdsSettings component. The iOS
 * list is left empty.
 */
#include "citygen/interface/CityAdsSettings.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// The two outcomes a row can attach to a threshold.
Json Marks(bool lowEnd, bool limit) { return {{"lowEndDevice", lowEnd}, {"limitAds", limit}}; }

// Memory and graphics memory both lead to the low-end mark, while battery leads only to limited
// ads.
Json Row(const char* os, int memory, int graphics, int battery) {
    return {{"os", os},
            {"deviceHardware",
             {{"threshold_SystemMemory", memory},
              {"onLowMemorySettings", Marks(true, false)},
              {"threshold_GraphicsMemory", graphics},
              {"onlowGraphicsMemorySettings", Marks(true, false)},
              {"threshold_BatteryLevel", battery},
              {"onLowBatterySettings", Marks(false, true)}}}};
}

// The rewarded ad is on in every tier and so takes no parameter, and `appOpen` sets both app-open
// switches at once. The seven flags are all bool, so a swapped pair still compiles; check their
// order against the keys.
Json Tier(int delay, bool banner, bool adaptive, bool native, bool staticAd, bool interstitial, bool rewardedInterstitial, bool appOpen) {
    return {{"AdDelay", delay},
            {"firstAppOpenAdSession", 2},
            {"showAppOpenAfterEveryAd", false},
            {"banner", banner},
            {"adaptiveBanner", adaptive},
            {"native", native},
            {"staticAd", staticAd},
            {"interstitialAd", interstitial},
            {"RewardedAd", true},
            {"RewardedInterstitialAd", rewardedInterstitial},
            {"ApplovinAppOpenAd", appOpen},
            {"AdmobAppOpenAd", appOpen}};
}

}  // namespace

TemplateFile AdsSettingsTemplate() {
    Json rows = Json::array();
    // These seven versions share the highest thresholds: 2048 of memory, 512 of graphics memory
    // and 15 of battery.
    for (const char* os : {"Android_5_0", "Android_5_1", "Android_6_0", "Android_7_0", "Android_7_1", "Android_8_0", "Android_8_1"})
        rows.push_back(Row(os, 2048, 512, 15));
    // The two newer versions get lower marks, and "Any" follows with the lowest memory and
    // battery, ten rows in all.
    for (const char* os : {"Android_9_0", "Android_10"}) rows.push_back(Row(os, 1536, 256, 10));
    rows.push_back(Row("Any", 1024, 256, 5));
    // The ad delay grows from 1 for all devices to 30 for low-end, 45 for low memory and 60 for
    // limited ads. The limited tier keeps just the plain banner and the rewarded ad.
    Json table = {{"platform", "Android"},
                  {"androidSettings", rows},
                  {"iosSettings", Json::array()},
                  // Every device the table does not mark keeps what a fresh start has.
                  {"allDevicesSettings", Tier(1, true, true, true, true, true, true, true)},
                  {"lowEndDeviceSettings", Tier(30, true, true, false, false, true, false, false)},
                  {"limitadsettings", Tier(60, true, false, false, false, false, false, false)},
                  {"lowMemorySettings", Tier(45, true, true, false, false, true, false, false)}};
    Json settings = Component("AdsSettings", {{"deviceSettings", table}, {"lowEndDevices", {{"Devices", Json::array({"Vivo 2007", "OPPO CPH1853"})}}}});
    return {"Services/AdsSettings", {{"name", "AdsSettings"}, {"components", Json::array({settings})}}};
}

}  // namespace citygen
