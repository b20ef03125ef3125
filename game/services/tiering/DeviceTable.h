#pragma once
// The tiering table of the ad formats: rows by operating-system version with thresholds of
// system memory, graphics memory and battery, what a device under a threshold is marked as
// (low-end, limited ads), and the ad switches of each tier. Two forms: the JSON record the
// remote entry "Device_Settings" carries (`DeviceSettingsJson`, its platform and systems as
// names) and the table the game applies (`DeviceSettings`), with the conversions between them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

namespace game {

enum class DeviceType : int32_t { Android = 0, Ios = 1 };

enum class AndroidOS : int32_t {
    Any = 0,
    Android_5_0 = 1,
    Android_5_1 = 2,
    Android_6_0 = 3,
    Android_7_0 = 4,
    Android_7_1 = 5,
    Android_8_0 = 6,
    Android_8_1 = 7,
    Android_9_0 = 8,
    Android_10 = 9,
    Android_11 = 10,
    Android_12 = 11,
};

enum class IOSOS : int32_t { Any = 0, IOS_11 = 1, IOS_12 = 2, IOS_13 = 3, IOS_14 = 4, IOS_15 = 5, IOS_16 = 6 };

inline constexpr engine::EnumEntry<DeviceType> kDeviceTypeNames[] = {{DeviceType::Android, "Android"}, {DeviceType::Ios, "Ios"}};
constexpr std::span<const engine::EnumEntry<DeviceType>> EnumMembers(DeviceType) { return kDeviceTypeNames; }

inline constexpr engine::EnumEntry<AndroidOS> kAndroidOSNames[] = {
    {AndroidOS::Any, "Any"},
    {AndroidOS::Android_5_0, "Android_5_0"},
    {AndroidOS::Android_5_1, "Android_5_1"},
    {AndroidOS::Android_6_0, "Android_6_0"},
    {AndroidOS::Android_7_0, "Android_7_0"},
    {AndroidOS::Android_7_1, "Android_7_1"},
    {AndroidOS::Android_8_0, "Android_8_0"},
    {AndroidOS::Android_8_1, "Android_8_1"},
    {AndroidOS::Android_9_0, "Android_9_0"},
    {AndroidOS::Android_10, "Android_10"},
    {AndroidOS::Android_11, "Android_11"},
    {AndroidOS::Android_12, "Android_12"}};
constexpr std::span<const engine::EnumEntry<AndroidOS>> EnumMembers(AndroidOS) { return kAndroidOSNames; }

inline constexpr engine::EnumEntry<IOSOS> kIOSOSNames[] = {{IOSOS::Any, "Any"},       {IOSOS::IOS_11, "IOS_11"}, {IOSOS::IOS_12, "IOS_12"},
                                                           {IOSOS::IOS_13, "IOS_13"}, {IOSOS::IOS_14, "IOS_14"}, {IOSOS::IOS_15, "IOS_15"},
                                                           {IOSOS::IOS_16, "IOS_16"}};
constexpr std::span<const engine::EnumEntry<IOSOS>> EnumMembers(IOSOS) { return kIOSOSNames; }


// What a device under one threshold is marked as.
struct DeviceLowMemorySettings {
    bool lowEndDevice = false;
    bool limitAds = false;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("lowEndDevice", &DeviceLowMemorySettings::lowEndDevice);
        v.Field("limitAds", &DeviceLowMemorySettings::limitAds);
    }
};

// The thresholds of a row: memory in MB, battery in percent.
struct DeviceHardwareSettings {
    int32_t threshold_SystemMemory = 2048;
    DeviceLowMemorySettings onLowMemorySettings;
    int32_t threshold_GraphicsMemory = 512;
    DeviceLowMemorySettings onlowGraphicsMemorySettings;
    int32_t threshold_BatteryLevel = 0;
    DeviceLowMemorySettings onLowBatterySettings;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("threshold_SystemMemory", &DeviceHardwareSettings::threshold_SystemMemory);
        v.Field("onLowMemorySettings", &DeviceHardwareSettings::onLowMemorySettings);
        v.Field("threshold_GraphicsMemory", &DeviceHardwareSettings::threshold_GraphicsMemory);
        v.Field("onlowGraphicsMemorySettings", &DeviceHardwareSettings::onlowGraphicsMemorySettings);
        v.Field("threshold_BatteryLevel", &DeviceHardwareSettings::threshold_BatteryLevel);
        v.Field("onLowBatterySettings", &DeviceHardwareSettings::onLowBatterySettings);
    }
};

// The ad switches of a tier. `firstAppOpenAdSession` and `showAppOpenAfterEveryAd` are carried
// but applied nowhere.
struct AdsControl {
    int32_t AdDelay = 0;
    int32_t firstAppOpenAdSession = 0;
    bool showAppOpenAfterEveryAd = false;
    bool banner = false;
    bool adaptiveBanner = false;
    bool native = false;
    bool staticAd = false;
    bool interstitialAd = false;
    bool RewardedAd = false;
    bool RewardedInterstitialAd = false;
    bool ApplovinAppOpenAd = false;
    bool AdmobAppOpenAd = false;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AdDelay", &AdsControl::AdDelay);
        v.Field("firstAppOpenAdSession", &AdsControl::firstAppOpenAdSession);
        v.Field("showAppOpenAfterEveryAd", &AdsControl::showAppOpenAfterEveryAd);
        v.Field("banner", &AdsControl::banner);
        v.Field("adaptiveBanner", &AdsControl::adaptiveBanner);
        v.Field("native", &AdsControl::native);
        v.Field("staticAd", &AdsControl::staticAd);
        v.Field("interstitialAd", &AdsControl::interstitialAd);
        v.Field("RewardedAd", &AdsControl::RewardedAd);
        v.Field("RewardedInterstitialAd", &AdsControl::RewardedInterstitialAd);
        v.Field("ApplovinAppOpenAd", &AdsControl::ApplovinAppOpenAd);
        v.Field("AdmobAppOpenAd", &AdsControl::AdmobAppOpenAd);
    }
};

// --- The JSON record.

struct DeviceJson {
    std::string os;
    DeviceHardwareSettings deviceHardware;
    // Takes the place of the hardware block's battery threshold on conversion.
    int32_t threshold_BatteryLevel = 20;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("os", &DeviceJson::os);
        v.Field("deviceHardware", &DeviceJson::deviceHardware);
        v.Field("threshold_BatteryLevel", &DeviceJson::threshold_BatteryLevel);
    }
};

struct DeviceSettingsJson {
    std::string platform;
    std::vector<DeviceJson> androidSettings;
    std::vector<DeviceJson> iosSettings;
    AdsControl allDevicesSettings;
    AdsControl lowEndDeviceSettings;
    AdsControl limitadsettings;
    AdsControl lowMemorySettings;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("platform", &DeviceSettingsJson::platform);
        v.Field("androidSettings", &DeviceSettingsJson::androidSettings);
        v.Field("iosSettings", &DeviceSettingsJson::iosSettings);
        v.Field("allDevicesSettings", &DeviceSettingsJson::allDevicesSettings);
        v.Field("lowEndDeviceSettings", &DeviceSettingsJson::lowEndDeviceSettings);
        v.Field("limitadsettings", &DeviceSettingsJson::limitadsettings);
        v.Field("lowMemorySettings", &DeviceSettingsJson::lowMemorySettings);
    }
};

// --- The table the game applies.

struct AndroidDevice {
    AndroidOS os = AndroidOS::Any;
    DeviceHardwareSettings deviceHardware;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("os", &AndroidDevice::os);
        v.Field("deviceHardware", &AndroidDevice::deviceHardware);
    }
};

struct IOSDevice {
    IOSOS os = IOSOS::Any;
    DeviceHardwareSettings deviceHardware;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("os", &IOSDevice::os);
        v.Field("deviceHardware", &IOSDevice::deviceHardware);
    }
};

struct DeviceSettings {
    DeviceType platform = DeviceType::Android;
    std::vector<AndroidDevice> androidSettings;
    std::vector<IOSDevice> iosSettings;
    AdsControl allDevicesSettings;
    AdsControl lowEndDeviceSettings;
    AdsControl limitadsettings;
    AdsControl lowMemorySettings;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("platform", &DeviceSettings::platform);
        v.Field("androidSettings", &DeviceSettings::androidSettings);
        v.Field("iosSettings", &DeviceSettings::iosSettings);
        v.Field("allDevicesSettings", &DeviceSettings::allDevicesSettings);
        v.Field("lowEndDeviceSettings", &DeviceSettings::lowEndDeviceSettings);
        v.Field("limitadsettings", &DeviceSettings::limitadsettings);
        v.Field("lowMemorySettings", &DeviceSettings::lowMemorySettings);
    }
};

// The remote entry "LowEndDevices": device models. A fetched value is only logged.
struct LowEndDevicesRoot {
    std::vector<std::string> Devices;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Devices", &LowEndDevicesRoot::Devices);
    }
};

// The older list of low-end models, read only by the device-model check.
struct LowEndDevices {
    std::vector<std::string> Devices = {"Vivo 2007", "OPPO CPH1853"};

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Devices", &LowEndDevices::Devices);
    }
};

// The table's JSON record, its platform and systems written as names.
DeviceSettingsJson ToJsonRecord(const DeviceSettings& table);
std::string JsonText(const DeviceSettingsJson& record);
std::string JsonText(const LowEndDevicesRoot& list);

// The record of a JSON text; none, with a log line, when the text is not a JSON object.
// Members of the wrong kind keep their defaults, with a log line each.
std::optional<DeviceSettingsJson> ParseDeviceSettingsJson(std::string_view text);
std::optional<LowEndDevices> ParseLowEndDevices(std::string_view text);

// The table of a record. A platform that names no device type leaves none (logged); a row
// whose system names no version is skipped with a log line.
std::optional<DeviceSettings> ToTable(const DeviceSettingsJson& record);

}  // namespace game
