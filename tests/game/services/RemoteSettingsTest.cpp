/*
 * Checks how a fetched settings file reaches the static values of the remote config and those who
 * listen for them. A test writes a JSON file into the data folder, fetches, lets a few frames pass
 * and then reads the values, the log and the number of applied events. A fetch that finds no file
 * or a damaged one still ends in that event, with the defaults kept. The later tests follow the
 * values further: to the log level, the start banner, the registered entries and the device
 * tiering.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalRemoteConfig.h"
#include "game/services/AdsWorld.h"
#include "game/services/DeviceSettingsManager.h"
#include "game/services/tiering/AdsSettings.h"

using namespace game;
using RC = KelmRemoteConfig;

namespace {

class RemoteSettingsTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        MakeServices(false);
        Frames(1);
        // Added after the first frame, so the count covers only what the test itself sets off.
        analytics->OnRemoteConfigInitialized.AddListener([this] { ++applied; });
    }
    void Settings(const std::string& json) { testing_support::WriteFile(dataDir, engine::LocalRemoteConfig::FileName, json); }
    // The answer arrives some frames after the request, so the checks rely on the four frames run
    // here.
    void Fetch() {
        analytics->FetchFireBase();
        Frames(4);
    }
    int applied = 0;
};

TEST_F(RemoteSettingsTest, WithoutASettingsFileEveryValueKeepsItsDefault) {
    // Set by hand so that the check after the fetch shows a failed fetch leaving the value in
    // memory alone.
    RC::adDelayTime_sdk = 10;
    engine::LogCapture log;
    Fetch();
    // The applied event comes on failure too, so code that waits for the settings goes on with the
    // defaults.
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(log.Contains("<color=red><b>Firebase Local Json Activated</b></color>"));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(RC::adDelayTime_sdk, 10);
    EXPECT_EQ(RC::Rate_us_popup, 60);
    EXPECT_EQ(RC::player_max_health, 400);
    EXPECT_TRUE(RC::Use_AppOpen_Ad);
    EXPECT_FALSE(RC::Inter_Pause);
    EXPECT_TRUE(RC::deviceIds.empty());
}

TEST_F(RemoteSettingsTest, AFetchedFileSetsEachKeyOnItsOwnAndABadValueKeepsItsDefault) {
    // Keys are converted one by one, so a bad value does not hold back its neighbours. Numbers may
    // come as text and lose their fraction toward zero: "12.9" gives 12 and -3.7 gives -3, not -4.
    // The text "true" passes as a boolean. 1e12 is above the 32-bit limit of 2147483647, so the
    // health stays at 400.
    Settings(R"({"adDelayTime_sdk": "12.9", "Rate_us_popup": -3.7, "Inter_Pause": true, "Inter_Map_Close": "true",
                 "player_max_health": 1e12, "gameplay_timer_ad": "soon", "Inter_revive": "maybe",
                 "deviceIds": "not a list", "Unknown_key": 5})");
    engine::LogCapture log;
    Fetch();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_EQ(RC::adDelayTime_sdk, 12);
    EXPECT_EQ(RC::Rate_us_popup, -3);
    EXPECT_TRUE(RC::Inter_Pause);
    EXPECT_TRUE(RC::Inter_Map_Close);
    EXPECT_EQ(RC::player_max_health, 400) << "beyond a 32-bit integer";
    EXPECT_EQ(RC::gameplay_timer_ad, 60) << "not a number";
    EXPECT_FALSE(RC::Inter_revive) << "not a boolean";
    EXPECT_TRUE(RC::deviceIds.empty());
    EXPECT_TRUE(RC::Use_AppOpen_Ad);
    // A key absent from the file is logged and keeps its default; it is not an error for the
    // fetch.
    EXPECT_TRUE(log.Contains("Remote Config key 'Use_AppOpen_Ad' not found."));
    EXPECT_TRUE(log.Contains("Remote Config key 'adDelayTime_sdk' found its value'12.9'."));
    EXPECT_TRUE(log.Contains("Remote Config key 'Inter_Pause' found its value'True'."));
    EXPECT_TRUE(log.Contains("<color=green><b>Custom Firebase Fetched</b></color>"));
}

TEST_F(RemoteSettingsTest, ADamagedFileIsLoggedAndTheDefaultsStay) {
    // A cut-off object, two valid JSON values that are not objects, and an empty file.
    for (const char* text : {"{\"adDelayTime_sdk\": 12", "[1, 2]", "\"text\"", ""}) {
        Settings(text);
        applied = 0;
        engine::LogCapture log;
        Fetch();
        EXPECT_EQ(applied, 1) << text;
        EXPECT_EQ(RC::adDelayTime_sdk, 10) << text;
        // The empty file is held only to the defaults and the applied event, not to an error line.
        if (*text) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, engine::LocalRemoteConfig::FileName)) << text;
        }
    }
}

TEST_F(RemoteSettingsTest, TheDeviceListOpensTheLogOnlyOnTheDevicesItNames) {
    const std::string id = engine::Device().deviceUniqueIdentifier;
    EXPECT_EQ(engine::Log::OutputLevel(), engine::LogLevel::Warning) << "narrowed when the controller comes";
    // The raw string is closed and reopened around the id, so the list names this device second,
    // after a stranger.
    Settings(R"({"deviceIds": ["someone-else", ")" + id + R"("]})");
    engine::LogCapture log;
    Fetch();
    EXPECT_EQ(RC::deviceIds.size(), 2u);
    EXPECT_TRUE(log.Contains("Id Found Enabling All logs."));
    EXPECT_EQ(engine::Log::OutputLevel(), engine::LogLevel::Info);
    // The list is judged again on each of the two fetches: without this device's id, the level
    // opened a moment ago is narrowed back to warnings.
    Settings(R"({"deviceIds": ["someone-else"]})");
    Fetch();
    EXPECT_TRUE(log.Contains("Id not Found Disable All logs."));
    EXPECT_EQ(engine::Log::OutputLevel(), engine::LogLevel::Warning);
}

TEST_F(RemoteSettingsTest, TheStartBannerComesOnceWhateverTheFetches) {
    controller->showBannerOnIntialization = true;
    engine::LogCapture log;
    // This fetch finds no settings file and the next one does; the banner flag is used up by the
    // first, so the second shows nothing more.
    Fetch();
    Settings(R"({"Inter_Pause": true})");
    Fetch();
    EXPECT_EQ(applied, 2);
    size_t banners = 0;
    // Each comparison adds 0 or 1, so this counts the lines whose whole text matches.
    for (const engine::LogLine& line : log.Lines()) banners += line.text == "======================= Show Admob Banner =======================";
    EXPECT_EQ(banners, 1u);
    EXPECT_FALSE(controller->showBannerOnIntialization);
}

TEST_F(RemoteSettingsTest, ARemoteKeyUpdatesTheEntryOfExactlyItsName) {
    KelmAnalysisManager::FirebaseRemoteData settings;
    settings.name = "Device_Settings";
    settings.type = KelmAnalysisManager::FirebaseRemoteData::DataType::JSON;
    std::string heard;
    // The text is appended, so a handler called twice would show up as a doubled entry.
    settings.onFetched.Add([&](KelmAnalysisManager::FirebaseRemoteData& e) { heard += e.name + "=" + e.DefaultValue_Json + ";"; });
    KelmAnalysisManager::FirebaseRemoteData count;
    count.name = "LowEndDevices";
    count.type = KelmAnalysisManager::FirebaseRemoteData::DataType::NUMBER;
    // The list holds copies of the two entries, which is why the number is read back from the list
    // and not from the local variable.
    analytics->remote_Data = {settings, count};
    std::map<std::string, std::string> passed;
    AdController::onFirebaseRemoteConfigSuccess.Add(controller, [&](const std::map<std::string, std::string>& v) { passed = v; });
    // "Device" and "LowEnd" are beginnings of the registered names and must not touch those
    // entries. The object value is handed on as compact JSON text, and 7.8 becomes 7.
    Settings(R"({"Device": "{}", "Device_Settings": {"platform": "Android"}, "LowEnd": 3, "LowEndDevices": 7.8})");
    Fetch();
    EXPECT_EQ(heard, "Device_Settings={\"platform\":\"Android\"};") << "\"Device\" is not \"Device_Settings\"";
    EXPECT_EQ(analytics->remote_Data[1].DefaultValue_Number, 7);
    // All four keys are passed on, including the two that have no entry.
    EXPECT_EQ(passed.size(), 4u) << "the controller hears every fetched value";
}

TEST_F(RemoteSettingsTest, TheTieringEntriesStartFromTheBuiltInSettingsAndTakeTheFetchedOnes) {
    DeviceSettingsManager* tiering = controller->Owner().AddComponent<DeviceSettingsManager>();
    engine::LogCapture log;
    analytics->SetupPluginRemoteData();
    EXPECT_TRUE(analytics->remote_Data.empty()) << "nothing before tiering has made its copy";
    AdsSettings* copy = world->CreateObject("AdsSettings").AddComponent<AdsSettings>();
    // A device list of the test's own, so the logged default can be recognised as coming from this
    // copy.
    copy->lowEndDevices.Devices = {"Vivo 2007"};
    tiering->_adsSettings.Reset(copy);
    analytics->SetupPluginRemoteData();
    ASSERT_EQ(analytics->remote_Data.size(), 2u);
    EXPECT_EQ(analytics->remote_Data[0].name, "Device_Settings");
    EXPECT_EQ(analytics->remote_Data[1].name, "LowEndDevices");
    EXPECT_TRUE(log.Contains("Defaul Device Json Settings " + copy->DeviceSettingsText()));
    EXPECT_TRUE(log.Contains("Defaul Low End Json Settings {\"Devices\":[\"Vivo 2007\"]}"));

    Settings(R"({"Device_Settings": {"platform": "Ios"}})");
    Fetch();
    // The text is written out anew from the parsed value, so the space after the colon is gone.
    EXPECT_EQ(tiering->deviceSettingsJson, R"({"platform":"Ios"})") << "kept for the next tiering";
    EXPECT_TRUE(log.Contains("<color=green><b>Android Ads Settings Fetched Sucessfully Data: {\"platform\":\"Ios\"}</b></color>"));
}

}  // namespace
