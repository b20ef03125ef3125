// Device tiering over a table of 200 rows (one in eleven of the device's system), beside the
// bare work: the same JSON text parsed, its rows walked for the device's system and the same
// three readings compared. What the record, the conversion and the switches cost on top.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/services/AdConstants.h"
#include "game/services/DeviceSettingsManager.h"

namespace {

// Times the settings manager applying a 200-row JSON table to the ad switches, and a handwritten
// loop that parses and compares the same text. Each benchmark first calls Device to fix the
// readings the thresholds are held against, then builds the text with Table, both outside the
// timing. The text is handed over or parsed afresh in every iteration. The readings and the log
// level are global, so Device changes them for the whole process.
constexpr int kRows = 200;
// Entry i here and entry i of kTexts name the same system. A new system needs a line in both
// arrays and a change to the literal 11 in Table and in the bare walk.
const char* const kSystems[] = {"Android_5_0", "Android_5_1", "Android_6_0", "Android_7_0", "Android_7_1", "Android_8_0",
                                "Android_8_1", "Android_9_0", "Android_10",  "Android_11",  "Android_12"};
const char* const kTexts[] = {"Android OS 5.0", "Android OS 5.1", "Android OS 6.0", "Android OS 7.0", "Android OS 7.1", "Android OS 8.0",
                              "Android OS 8.1", "Android OS 9.0", "Android OS 10",  "Android OS 11",  "Android OS 12"};

std::string Table() {
    nlohmann::json rows = nlohmann::json::array();
    // The systems repeat every eleven rows, so the device's Android_10, at index 8, gets rows 8,
    // 19 and so on up to 195: 18 rows. Their memory thresholds stay between 1024 and 1223, well
    // under the device's 4096.
    for (int i = 0; i < kRows; ++i)
        rows.push_back({{"os", kSystems[i % 11]},
                        {"deviceHardware",
                         {{"threshold_SystemMemory", 1024 + i},
                          {"onLowMemorySettings", {{"lowEndDevice", true}, {"limitAds", false}}},
                          {"threshold_GraphicsMemory", 256},
                          {"onlowGraphicsMemorySettings", {{"lowEndDevice", true}, {"limitAds", false}}},
                          {"onLowBatterySettings", {{"lowEndDevice", false}, {"limitAds", true}}}}},
                        {"threshold_BatteryLevel", 15}});
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string; otherwise it becomes an array.
    nlohmann::json tier = {{"AdDelay", 5}, {"banner", true}, {"interstitialAd", true}, {"RewardedAd", true}};
    return nlohmann::json{{"platform", "Android"},        {"androidSettings", rows},     {"iosSettings", nlohmann::json::array()},
                          {"allDevicesSettings", tier},   {"lowEndDeviceSettings", tier}, {"limitadsettings", tier},
                          {"lowMemorySettings", tier}}
        .dump();
}

void Device() {
    engine::Log::SetQuiet(true);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // both sides without the log lines
    engine::Device().operatingSystem = "Android OS 10 / API-29";
    engine::Device().systemMemoryMB = 4096;
    engine::Device().graphicsMemoryMB = 1024;
    // A fraction, while the table gives percent: 0.5 against 15. With this and the memory sizes
    // above, no threshold in the table is reached.
    engine::Device().batteryLevel = 0.5f;
}

void BM_TieringOverTwoHundredRows(benchmark::State& state) {
    Device();
    const std::string table = Table();
    engine::World world;
    game::DeviceSettingsManager* tiering = world.CreateObject("Services").AddComponent<game::DeviceSettingsManager>();
    for (auto _ : state) {
        // The switches are static and would carry the previous iteration's outcome into this one.
        game::AdConstants::ResetSwitches();
        tiering->deviceSettingsJson = table;
        tiering->ApplyDeviceSettings();
        benchmark::DoNotOptimize(game::AdConstants::adDelay);
    }
    // Undoes the level that Device raised, so that what runs next logs as usual.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_TieringOverTwoHundredRows)->Unit(benchmark::kMicrosecond);

void BM_TheBareRowWalk(benchmark::State& state) {
    Device();
    const std::string table = Table();
    for (auto _ : state) {
        // The same table read, then its rows walked and the same three readings compared.
        const nlohmann::json j = nlohmann::json::parse(table);
        int fired = 0;
        const engine::DeviceInfo& d = engine::Device();
        for (const auto& row : j["androidSettings"]) {
            const std::string os = row["os"];
            const char* text = "";
            for (int i = 0; i < 11; ++i)
                if (os == kSystems[i]) text = kTexts[i];
            // An unknown system leaves the text empty and is skipped. Otherwise the text only has
            // to occur somewhere in the device's: "Android OS 10" is found in "Android OS 10 /
            // API-29".
            if (!*text || d.operatingSystem.find(text) == std::string::npos) continue;
            const auto& h = row["deviceHardware"];
            // Each comparison adds 0 or 1. Reaching a threshold exactly counts as being below it.
            fired += d.systemMemoryMB <= h["threshold_SystemMemory"].get<int>();
            fired += d.graphicsMemoryMB <= h["threshold_GraphicsMemory"].get<int>();
            fired += d.batteryLevel <= row["threshold_BatteryLevel"].get<int>() / 100.f;
        }
        benchmark::DoNotOptimize(fired);
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_TheBareRowWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
