/*
 * Feeds a device settings table to the manager under a simulated device and checks which ad
 * switches come out. Row and Tier build JSON, Table joins them into one document, and Apply resets
 * the switches, sets the device record and runs the tiering at once, without frames. The result
 * lands in the static AdConstants, which Now reads back as an Outcome for comparison. Each
 * settings block of the table has its own delay, 5, 30, 60 or 90 s, so the delay tells which block
 * had the last word.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsWorld.h"
#include "game/services/DeviceSettingsManager.h"

using namespace game;

namespace {

using nlohmann::json;

// A tier's switches: every format on or off, and the delay.
json Tier(bool on, int delay) {
    // Rewarded stays on whatever the argument says, so the limited tier still shows rewarded ads,
    // which is why kLimited expects true there.
    return {{"AdDelay", delay},   {"banner", on},     {"adaptiveBanner", on},         {"native", on},
            {"staticAd", on},     {"interstitialAd", on}, {"RewardedAd", true}, {"RewardedInterstitialAd", on},
            {"ApplovinAppOpenAd", on}, {"AdmobAppOpenAd", on}};
}

json Marks(bool lowEnd, bool limit) { return {{"lowEndDevice", lowEnd}, {"limitAds", limit}}; }

// A row of `os`: memory thresholds in MB, battery in percent, and what each low reading marks.
json Row(const char* os, int memory, json onMemory, int graphics = 0, int battery = 0, json onBattery = Marks(false, false)) {
    // Graphics memory has a threshold of 0 by default against the 1024 MB that Apply sets, so that
    // reading stays out of the cases; its low-end mark would otherwise blur what memory and
    // battery did.
    return {{"os", os},
            {"deviceHardware",
             {{"threshold_SystemMemory", memory},
              {"onLowMemorySettings", onMemory},
              {"threshold_GraphicsMemory", graphics},
              {"onlowGraphicsMemorySettings", Marks(true, false)},
              {"onLowBatterySettings", onBattery}}},
            {"threshold_BatteryLevel", battery}};
}

// The table with the given rows: all devices every format and 5 s, low-end no interstitial and
// 30 s, limited nothing but rewarded and 60 s.
std::string Table(json rows) {
    // Starts from a tier with everything on, so the missing interstitial is the one switch that
    // tells low-end from all devices, apart from the delay.
    json lowEnd = Tier(true, 30);
    lowEnd["interstitialAd"] = false;
    return json{{"platform", "Android"},
                {"androidSettings", std::move(rows)},
                {"iosSettings", json::array()},
                {"allDevicesSettings", Tier(true, 5)},
                {"lowEndDeviceSettings", lowEnd},
                {"limitadsettings", Tier(false, 60)},
                {"lowMemorySettings", Tier(false, 90)}}
        .dump();
}

class DeviceTieringTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // The device record is process-wide and Apply overwrites it, so the original is copied
        // here and put back before the world goes.
        saved = engine::Device();
    }
    void TearDown() override {
        engine::Device() = saved;
        AdsWorld::TearDown();
    }
    // Tiering of a fresh manager over `table` on a device of `system`, `memory` MB and `battery`.
    DeviceSettingsManager& Apply(const std::string& table, const char* system = "Android OS 10 / API-29", int memory = 2048,
                                 float battery = 1.f) {
        // The switches are static and one test applies many tables in a row; without the reset a
        // mark from the last table would carry over into the next outcome.
        AdConstants::ResetSwitches();
        engine::Device().operatingSystem = system;
        engine::Device().systemMemoryMB = memory;
        engine::Device().graphicsMemoryMB = 1024;
        engine::Device().batteryLevel = battery;
        DeviceSettingsManager* m = world->CreateObject("Services").AddComponent<DeviceSettingsManager>();
        m->deviceSettingsJson = table;
        m->ApplyDeviceSettings();
        return *m;
    }
    engine::DeviceInfo saved;
};

// What a device ended with: its marks, the interstitial and rewarded switches and the delay.
struct Outcome {
    bool lowEnd, limit, interstitial, rewarded;
    int delay;
    bool operator==(const Outcome&) const = default;
};
Outcome Now() {
    return {AdConstants::isLowEndDevice, AdConstants::limitAds, AdConstants::showInterstitialAd, AdConstants::showRewardedAd,
            AdConstants::adDelay};
}
// Lets a failed EXPECT_EQ print the fields by name, where GoogleTest would otherwise dump raw
// bytes.
std::ostream& operator<<(std::ostream& o, const Outcome& x) {
    return o << "lowEnd " << x.lowEnd << " limit " << x.limit << " inter " << x.interstitial << " rewarded " << x.rewarded << " delay "
             << x.delay;
}

const Outcome kAllDevices{false, false, true, true, 5};
const Outcome kLowEnd{true, false, false, true, 30};
const Outcome kLimited{false, true, false, true, 60};
// With both marks the limited block wins over the low-end one: the delay is 60, not 30.
const Outcome kBoth{true, true, false, true, 60};
// A delay of 1 stands in no block of the table; it is the value after ResetSwitches, so it shows
// that nothing was applied.
const Outcome kUntouched{false, false, true, true, 1};

TEST_F(DeviceTieringTest, TheRowsOfTheDevicesSystemMarkItByItsMemoryAndBattery) {
    struct Case {
        const char* what;
        json rows;
        const char* system;
        int memory;
        float battery;
        Outcome expected;
    };
    // Low means at or below the threshold: 2048 MB at 2048 fires, 0.20 is 20 percent and fires at
    // 20, 0.21 is 21 and does not. A battery of -1 is an unknown reading and must not count as
    // low, though it lies below 20. The battery rows set the memory threshold to 0, so 4096 MB
    // cannot fire them. json::array keeps a single row an array rather than leaving its type to
    // the braces.
    const Case cases[] = {
        // A low-end device keeps its reduced set: the settings for all devices do not undo it.
        {"2,048 MB under 3,000, low-end", json::array({Row("Android_10", 3000, Marks(true, false))}), "Android OS 10 / API-29", 2048, 1.f, kLowEnd},
        {"2,048 MB under 3,000, limited", json::array({Row("Android_10", 3000, Marks(false, true))}), "Android OS 10 / API-29", 2048, 1.f, kLimited},
        {"2,048 MB under 3,000, both", json::array({Row("Android_10", 3000, Marks(true, true))}), "Android OS 10 / API-29", 2048, 1.f, kBoth},
        {"4,096 MB over 3,000", json::array({Row("Android_10", 3000, Marks(true, false))}), "Android OS 10 / API-29", 4096, 1.f, kAllDevices},
        {"memory at the threshold", json::array({Row("Android_10", 2048, Marks(true, false))}), "Android OS 10 / API-29", 2048, 1.f, kLowEnd},
        {"battery 0.20 at 20", json::array({Row("Android_10", 0, Marks(true, false), 0, 20, Marks(false, true))}), "Android OS 10 / API-29", 4096, 0.20f, kLimited},
        {"battery 0.21 at 20", json::array({Row("Android_10", 0, Marks(true, false), 0, 20, Marks(false, true))}), "Android OS 10 / API-29", 4096, 0.21f, kAllDevices},
        {"battery unknown", json::array({Row("Android_10", 0, Marks(true, false), 0, 20, Marks(false, true))}), "Android OS 10 / API-29", 4096, -1.f, kAllDevices},
        {"7.1 matches its own row, not 7.0's", json::array({Row("Android_7_0", 8000, Marks(false, true)), Row("Android_7_1", 8000, Marks(true, false))}), "Android OS 7.1 / API-25", 4096, 1.f, kLowEnd},
        {"no row of the system", json::array({Row("Android_9_0", 8000, Marks(true, true))}), "Android OS 13 / API-33", 1024, 0.f, kAllDevices},
        {"the Any pass", json::array({Row("Android_9_0", 8000, Marks(true, true)), Row("Any", 8000, Marks(true, false))}), "Android OS 13 / API-33", 4096, 1.f, kLowEnd},
        {"Any is not asked once a row fired", json::array({Row("Android_10", 3000, Marks(true, false)), Row("Any", 8000, Marks(false, true))}), "Android OS 10 / API-29", 2048, 1.f, kLowEnd},
        {"a row of an unknown system is skipped", json::array({Row("Android_13", 8000, Marks(true, true)), Row("Android_10", 3000, Marks(false, true))}), "Android OS 10 / API-29", 2048, 1.f, kLimited},
        {"no rows", json::array(), "Android OS 10 / API-29", 1024, 0.f, kAllDevices},
    };
    for (const Case& c : cases) {
        Apply(Table(c.rows), c.system, c.memory, c.battery);
        EXPECT_EQ(Now(), c.expected) << c.what;
    }
}

TEST_F(DeviceTieringTest, WhatItFoundIsLoggedRowByRow) {
    engine::LogCapture log;
    // 2048 MB is below both the 3000 of 7.1 and the 8000 of the rows that mark limited, so a row
    // wrongly matched would show as a limit mark. The 7.0 and 12 rows belong to other systems, Any
    // is passed over once 7.1 has fired, and Android_7_2 is not a name the manager knows, which
    // earns a warning.
    DeviceSettingsManager& m = Apply(Table(json::array({Row("Android_7_0", 8000, Marks(false, true)), Row("Android_7_1", 3000, Marks(true, false)),
                                                        Row("Android_12", 8000, Marks(false, true)), Row("Any", 8000, Marks(false, true)),
                                                        Row("Android_7_2", 8000, Marks(false, true))})),
                                     "Android OS 7.1 / API-25", 2048);
    EXPECT_TRUE(log.Contains("========== Android OS 7.1 Detected ============="));
    EXPECT_FALSE(log.Contains("========== Android OS 7.0 Detected ============="));
    EXPECT_TRUE(log.Contains("========== Android OS 7.1 Has low Ram than threshold ============="));
    EXPECT_TRUE(log.Contains("========== Applying Low End Settings ============="));
    EXPECT_FALSE(log.Contains("applying all settings"));
    EXPECT_FALSE(log.Contains("Any Has low"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Android_7_2\""));
    EXPECT_EQ(m.currentAndroidDevice.os, AndroidOS::Android_7_1);
    EXPECT_TRUE(log.Contains("<================ Current Ads Settings ================>\nIs Low End: True\nIs Limit Ads: False\n"
                             "Is Low Memory Ads: False\nShow Banner Ads: True\nshow Native Banner Ad: True\nShow Static Ad: True\n"
                             "Show Interstitial Ad: False\nShow Rewarded Ad: True\nShow Rewarded Interstitial Ad: True\n"
                             "Show App Open Ad: True\n<================ End ================>"));
    EXPECT_TRUE(m.showProperity);
    EXPECT_TRUE(m.lowEndDeviceSettings);
    EXPECT_FALSE(m.ShowInterstitial);
}

TEST_F(DeviceTieringTest, ATableThatCannotBeReadLeavesTheAdSwitchesAsTheyWere) {
    for (const char* table : {"", "{}", "[]", "not json", "{\"platform\": \"Windows\", \"androidSettings\": []}", "{\"platform\": 3}",
                              "{\"platform\": \"Android\", \"androidSettings\": {\"os\": \"Any\"}}"}) {
        engine::LogCapture log;
        // A device this weak would be low under nearly any row, so an unchanged outcome has to
        // come from the table being turned down.
        Apply(table, "Android OS 10 / API-29", 512, 0.f);
        // Matches the last table alone, where the settings are an object; the Windows table has an
        // array there.
        if (std::string(table).find("androidSettings\": {") != std::string::npos) {
            // Readable apart from its rows: no row, every block at its default (all off).
            EXPECT_FALSE(AdConstants::showInterstitialAd) << table;
            continue;
        }
        EXPECT_EQ(Now(), kUntouched) << table;
        // Either level will do, as long as the refusal is not silent.
        EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << table;
    }
}

}  // namespace
