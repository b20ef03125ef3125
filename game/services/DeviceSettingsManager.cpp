/*
 * Decides which ad formats a device may show by holding its system name, memory and battery
 * against a table read from JSON, and writes the result into the static AdConstants switches.
 * ApplyDeviceSettings finds or creates the AdsSettings holder, fills its table and starts
 * CheckDevice, which walks the rows. CheckRow tests the thresholds, and SetAdsControl applies a
 * reduced tier when one is met. The low-end and limit marks are only raised here, never cleared,
 * so a repeated pass still finds them.
 */
#include "game/services/DeviceSettingsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ComponentType.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/services/AdConstants.h"

ENGINE_REGISTER_COMPONENT(game::DeviceSettingsManager, "DeviceSettingsManager");

namespace game {

using engine::Log;

namespace {

// Indexed by the AndroidOS value, so the order has to follow the enum. The empty first entry has
// no text to look for, and CheckDevice skips a row whose name is empty.
const char* kAndroidNames[] = {"",
                               "Android OS 5.0",
                               "Android OS 5.1",
                               "Android OS 6.0",
                               "Android OS 7.0",
                               "Android OS 7.1",
                               "Android OS 8.0",
                               "Android OS 8.1",
                               "Android OS 9.0",
                               "Android OS 10",
                               "Android OS 11",
                               "Android OS 12"};

const char* Bool(bool b) { return b ? "True" : "False"; }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A tier's switches into AdConstants. The settings for all devices leave the adaptive banner
// and the second app-open switch as they are; the low-end tier leaves the second app-open one.
struct Reach {
    bool adaptiveBanner;
    bool admobAppOpen;
};

// A tier overwrites the switches and is not merged with them: if one tier turns banners off and
// the next has them on, they end up on. The order of the calls therefore matters.
void CopyTier(const AdsControl& c, Reach reach) {
    AdConstants::showBannerAd = c.banner;
    if (reach.adaptiveBanner) AdConstants::showAdaptiveBannerAd = c.adaptiveBanner;
    AdConstants::showNativeBannerAd = c.native;
    AdConstants::showStaticAd = c.staticAd;
    AdConstants::showInterstitialAd = c.interstitialAd;
    AdConstants::showRewardedAd = c.RewardedAd;
    AdConstants::showRewardedInterstitialAd = c.RewardedInterstitialAd;
    AdConstants::showApplovinAppOpen = c.ApplovinAppOpenAd;
    if (reach.admobAppOpen) AdConstants::showAdmobAppOpen = c.AdmobAppOpenAd;
    AdConstants::adDelay = c.AdDelay;
}

}  // namespace

void DeviceSettingsManager::ApplyDeviceSettings() {
    // The holder is sought in three steps: the one already set, a copy of the prefab, then a bare
    // object. The last is made only when a table was given as text, since an empty holder has none
    // to offer.
    if (!_adsSettings.Get()) {
        if (engine::SceneObject* original = _adsSettingsPrefab.Get()) {
            engine::SceneObject& copy = Owner().GetWorld().Instantiate(*original, &GetTransform());
            _adsSettings.Reset(copy.GetComponent<AdsSettings>());
        }
        if (!_adsSettings.Get()) {
            if (deviceSettingsJson.empty()) {
                Log::Warning("Device settings: no built-in AdsSettings and no table given; no tiering is applied.");
                return;
            }
            engine::SceneObject& empty = Owner().GetWorld().CreateObject("AdsSettings");
            empty.GetTransform().SetParent(&GetTransform(), false);
            _adsSettings.Reset(empty.AddComponent<AdsSettings>());
        }
    }
    // A table given from outside wins over the built-in one. The built-in text is stored in the
    // field, so GetJsonText and later calls work on the same text.
    if (deviceSettingsJson.empty()) deviceSettingsJson = _adsSettings->DeviceSettingsText();
    const std::optional<DeviceSettingsJson> record = ParseDeviceSettingsJson(deviceSettingsJson);
    if (!record) return;
    std::optional<DeviceSettings> table = ToTable(*record);
    if (!table) return;
    // The table is replaced only after both the parsing and the conversion have succeeded; on a
    // failure the earlier table stays and no device check runs.
    _adsSettings->deviceSettings = std::move(*table);
    CheckDevice();
}

std::string DeviceSettingsManager::GetAndroidOSName(const AndroidDevice& device) {
    const int32_t i = int32_t(device.os);
    // The range is tested before the lookup, so a value beyond the named versions gives an empty
    // name and not a read past the array.
    return i >= 0 && i < int32_t(std::size(kAndroidNames)) ? kAndroidNames[i] : "";
}

// The three tests are independent, and a reading equal to its threshold counts as low. If more
// than one is met, each applies its settings in turn, and the result says whether at least one
// was.
bool DeviceSettingsManager::CheckRow(const DeviceHardwareSettings& hardware, const std::string& text) {
    const engine::DeviceInfo& device = engine::Device();
    bool fired = false;
    if (device.systemMemoryMB <= hardware.threshold_SystemMemory) {
        Log::Info("========== " + text + " Has low Ram than threshold =============");
        SetAdsControl(hardware.onLowMemorySettings);
        fired = true;
    }
    if (device.graphicsMemoryMB <= hardware.threshold_GraphicsMemory) {
        Log::Info("========== " + text + " Has low Graphics than threshold =============");
        SetAdsControl(hardware.onlowGraphicsMemorySettings);
        fired = true;
    }
    // A negative reading is a battery the device cannot read: no test.
    if (device.batteryLevel >= 0.f && device.batteryLevel <= float(hardware.threshold_BatteryLevel) / 100.f) {
        Log::Info("========== " + text + " Has low Battery than threshold =============");
        SetAdsControl(hardware.onLowBatterySettings);
        fired = true;
    }
    return fired;
}

void DeviceSettingsManager::CheckDevice() {
    AdsSettings* settings = _adsSettings.Get();
    if (!settings) return;
    DeviceSettings& table = settings->deviceSettings;
    table.platform = DeviceType::Android;
    const std::string& system = engine::Device().operatingSystem;
    // Rows are copied out one by one: nothing below changes the table, but the copy costs
    // little and keeps the walk safe.
    const std::vector<AndroidDevice> rows = table.androidSettings;
    bool fired = false;
    for (const AndroidDevice& row : rows) {
        const std::string text = GetAndroidOSName(row);
        // The name only has to occur somewhere in the system text, so "Android OS 10" is found in
        // a longer string that goes on with build details.
        if (text.empty() || system.find(text) == std::string::npos) continue;
        Log::Info("========== " + text + " Detected =============");
        currentAndroidDevice = row;
        // CheckRow stands first in the expression so that it runs for each matching row; the other
        // way round, || would skip it once a row had fired.
        fired = CheckRow(row.deviceHardware, text) || fired;
    }
    // The rows for any version are a fallback. They are used when no matching row met a threshold,
    // which includes the case where no row matched at all.
    if (!fired && !rows.empty())
        for (const AndroidDevice& row : rows) {
            if (row.os != AndroidOS::Any) continue;
            currentAndroidDevice = row;
            CheckRow(row.deviceHardware, "Any");
        }
    // A device marked low-end or limited keeps the reduced set it was given; only a device
    // under no threshold takes the settings for all devices.
    if (!AdConstants::isLowEndDevice && !AdConstants::limitAds) ApplyAllAdsSettings();
    ShowReadOnlyProperties();
}

void DeviceSettingsManager::SetAdsControl(const DeviceLowMemorySettings& settings) {
    // A row can raise a mark but not take one back, so a false here leaves a mark from an earlier
    // row standing.
    if (settings.lowEndDevice) AdConstants::isLowEndDevice = true;
    if (settings.limitAds) AdConstants::limitAds = true;
    AdsSettings* s = _adsSettings.Get();
    if (!s) return;
    // The static mark is tested, not this row's own setting, so a device already marked gets the
    // tier applied again.
    if (AdConstants::isLowEndDevice) {
        Log::Info("========== Applying Low End Settings =============");
        CopyTier(s->deviceSettings.lowEndDeviceSettings, Reach{true, false});
    }
    // Applied second, so with both marks set this tier decides: a low-end delay of 30 and a limit
    // delay of 60 leave 60.
    if (AdConstants::limitAds) {
        Log::Info("========== Applying limit Ads Settings =============");
        CopyTier(s->deviceSettings.limitadsettings, Reach{true, true});
    }
}

void DeviceSettingsManager::ApplyAllAdsSettings() {
    AdsSettings* s = _adsSettings.Get();
    if (!s) return;
    Log::Info("applying all settings");
    CopyTier(s->deviceSettings.allDevicesSettings, Reach{false, false});
    Log::Info("applied all settings");
}

// Takes a snapshot of the switches into this component's fields and logs it; later changes to
// AdConstants do not show until it is called again.
void DeviceSettingsManager::ShowReadOnlyProperties() {
    showProperity = true;
    lowEndDeviceSettings = AdConstants::isLowEndDevice;
    LimitAdsDeviceSettings = AdConstants::limitAds;
    ShowBanner = AdConstants::showBannerAd;
    ShowNativeBanner = AdConstants::showNativeBannerAd;
    ShowStatic = AdConstants::showStaticAd;
    ShowInterstitial = AdConstants::showInterstitialAd;
    ShowRewarded = AdConstants::showRewardedAd;
    ShowRewardedInterstitial = AdConstants::showRewardedInterstitialAd;
    showAppOpenAd = AdConstants::showApplovinAppOpen;
    Log::Info(std::string("<================ Current Ads Settings ================>\nIs Low End: ") + Bool(lowEndDeviceSettings) +
              "\nIs Limit Ads: " + Bool(LimitAdsDeviceSettings) + "\nIs Low Memory Ads: " + Bool(LowMemoryAdsSettings) +
              "\nShow Banner Ads: " + Bool(ShowBanner) + "\nshow Native Banner Ad: " + Bool(ShowNativeBanner) +
              "\nShow Static Ad: " + Bool(ShowStatic) + "\nShow Interstitial Ad: " + Bool(ShowInterstitial) +
              "\nShow Rewarded Ad: " + Bool(ShowRewarded) + "\nShow Rewarded Interstitial Ad: " + Bool(ShowRewardedInterstitial) +
              "\nShow App Open Ad: " + Bool(showAppOpenAd) + "\n<================ End ================>");
}

// --- Kept for later use.

void DeviceSettingsManager::ApplyLowMemorySettings() {
    Log::Info("========== Applying Low Memory Ads Settings =============");
    LowMemoryAdsSettings = true;
    // Copies the tier without raising the low-end or limit mark, so a later CheckDevice on an
    // unmarked device can replace it with the settings for all devices.
    if (AdsSettings* s = _adsSettings.Get()) CopyTier(s->deviceSettings.lowMemorySettings, Reach{true, false});
}

void DeviceSettingsManager::ApplyDeviceModelSettings(std::string_view json) {
    const std::optional<LowEndDevices> parsed = ParseLowEndDevices(json);
    if (!parsed) return;
    lowendDevices = *parsed;
    const std::string& model = engine::Device().deviceModel;
    Log::Info("========== Current Device: " + model + " =============");
    // Both sides are lowered and the entry may match any part of the model: "ab-1" is found in
    // "Maker AB-105". Short entries therefore cover whole families of models.
    const std::string lowered = Lower(model);
    for (const std::string& entry : lowendDevices.Devices) {
        // An empty entry would name every device.
        if (entry.empty() || lowered.find(Lower(entry)) == std::string::npos) continue;
        Log::Info("========== " + model + " Falls in low End Devices =============");
        SetAdsControl(DeviceLowMemorySettings{true, false});
        // One match is enough, so the remaining entries are not looked at.
        return;
    }
}

std::string DeviceSettingsManager::GetIOSOSName(const IOSDevice& device) {
    const int32_t version = int32_t(device.os);
    // The value is an offset from 10: 1 gives "IOS 11" and 6 gives "IOS 16", while anything
    // outside that range has no name. The prefix follows the running system.
    if (version < 1 || version > 6) return "";
    const std::string& system = engine::Device().operatingSystem;
    const std::string name = std::string(system.find("iPadOS") != std::string::npos ? "iPadOS " : "IOS ") + std::to_string(10 + version);
    Log::Info("Device Checking : " + system + " with " + name);
    return name;
}

void DeviceSettingsManager::SaveJson() {
    if (AdsSettings* s = _adsSettings.Get()) s->SaveJson();
}

// Logs the record as it was parsed and written out again, not the raw text, so it shows what the
// parser understood. Text that does not parse logs nothing here.
void DeviceSettingsManager::GetJsonText() {
    const std::optional<DeviceSettingsJson> record = ParseDeviceSettingsJson(deviceSettingsJson);
    if (record) Log::Info("Device settings are: " + JsonText(*record));
}

}  // namespace game
