#pragma once
// Device tiering: weak or struggling devices get fewer ads. Once, before the mediation service
// starts, it copies the built-in tiering settings (the `AdsSettings` template), reads the
// tiering table (the copy's own, or the JSON in `deviceSettingsJson`), finds the rows of the
// device's operating-system version, compares the device's system memory, graphics memory and
// battery with each row's thresholds and writes the resulting ad switches and the full-screen
// delay into AdConstants. A device that falls under no threshold gets the table's settings for
// all devices; one marked low-end or limited keeps its reduced set. An empty, unreadable or
// unknown-platform table leaves AdConstants as they are (every format on, the one-second delay).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "game/services/tiering/AdsSettings.h"
#include "game/services/tiering/DeviceTable.h"

namespace game {

class DeviceSettingsManager : public engine::Component {
public:
    engine::TemplateRef _adsSettingsPrefab;
    // The copy made at the start of tiering.
    engine::Ref<AdsSettings> _adsSettings;
    // The table to apply; empty: the copy's own.
    std::string deviceSettingsJson;
    AndroidDevice currentAndroidDevice;
    IOSDevice currentIosDevice;
    LowEndDevices lowendDevices;

    // What was applied, for reading.
    bool showProperity = false;
    bool lowEndDeviceSettings = false;
    bool LimitAdsDeviceSettings = false;
    bool LowMemoryAdsSettings = false;
    bool ShowBanner = false;
    bool ShowNativeBanner = false;
    bool ShowStatic = false;
    bool ShowInterstitial = false;
    bool ShowRewarded = false;
    bool ShowRewardedInterstitial = false;
    bool showAppOpenAd = false;

    void ApplyDeviceSettings();
    void CheckDevice();
    void SetAdsControl(const DeviceLowMemorySettings& settings);
    void ApplyAllAdsSettings();
    void ShowReadOnlyProperties();
    // The operating-system text a row matches ("Android OS 7.1"); empty for `Any`.
    static std::string GetAndroidOSName(const AndroidDevice& device);

    // Kept for the tools and for later use; nothing in the game calls them.
    void ApplyLowMemorySettings();
    void ApplyDeviceModelSettings(std::string_view json);
    static std::string GetIOSOSName(const IOSDevice& device);
    void SaveJson();
    void GetJsonText();

    // The copy the remote entries start from, once tiering has made it.
    bool HasSettingsCopy() const { return _adsSettings.Get() != nullptr; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("_adsSettingsPrefab", &DeviceSettingsManager::_adsSettingsPrefab);
        v.Field("deviceSettingsJson", &DeviceSettingsManager::deviceSettingsJson);
    }

private:
    // The three tests of one row; whether any fired.
    bool CheckRow(const DeviceHardwareSettings& hardware, const std::string& text);
};

}  // namespace game
