/*
 * Reads back the analytics file to check which events are written, in what form and at what times.
 * Events come from AdsManager::LogEvent, from the analytics manager's ad calls and from the two
 * play-time reporters, and each ends as one JSON line in the data directory. Tests compare the
 * whole list of names, so an extra or doubled event fails as surely as a lost one. Push messages
 * are checked through the log instead, since their contents must depend on its output level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalAnalytics.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"
#include "game/services/analytics/KelmSessionAnalyticsManager.h"
#include "game/services/analytics/SessionEvent.h"

using namespace game;

namespace {

class AnalyticsEventsTest : public testing_support::AdsWorld {
protected:
    // The analytics file's lines, each read as JSON with its members in file order.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream text(engine::Files::ReadText(dataDir + "/" + engine::LocalAnalytics::FileName).value_or(""));
        // A file that does not exist reads as empty text and gives no lines, so "nothing sent"
        // compares as an empty list. A line that is not valid JSON throws and fails the test.
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& line : Lines()) names.push_back(line["event"]);
        return names;
    }
    static engine::AdInfo Impression() {
        engine::AdInfo info;
        info.adUnitIdentifier = "inter-unit";
        info.format = "INTER";
        info.networkName = "Local network";
        info.revenue = 0.0125;
        return info;
    }
    // Real time in steps of a quarter second.
    void RealSeconds(float seconds) {
        // Coarse steps keep the long runs short: 61 s is 244 frames here against 3660 at 1/60 s.
        for (int i = 0; i < int(seconds * 4.f + 0.5f); ++i) world->Frame(0.25f);
    }
};

TEST_F(AnalyticsEventsTest, AFailedStartStillStartsTheAdsOnceAndSendsNothing) {
    Services().LocalAnalyticsFile()->failStart = true;
    engine::LogCapture log;
    MakeServices(false);
    int raised = 0;
    // MakeServices(false) has run no frames, so the listener is in place before the start finishes
    // and cannot miss the event.
    analytics->OnFirebaseInitialized.AddListener([&] { ++raised; });
    Seconds(4.f);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("=================> Firebase Initialization Failed =================>"));
    EXPECT_TRUE(controller->isSdkInitialized) << "the ad controller started all the same";
    EXPECT_TRUE(Services().LocalAnalyticsFile()->CrashCollection()) << "crash reports are collected whatever the result";
    EXPECT_FALSE(analytics->sendAnalytics);
    // All three ways of sending are tried, because each has to respect sendAnalytics by itself.
    AdsManager::LogEvent("Game_Play");
    analytics->PaidAdAnalytics("", Impression());
    analytics->AdAnalysis(AdController::AdType::INTERSTITIAL);
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/" + engine::LocalAnalytics::FileName));
}

TEST_F(AnalyticsEventsTest, EachAnalyticsTypeSendsOnlyItsOwnAdEvents) {
    using T = KelmAnalysisManager::AnalyticsType;
    MakeServices();
    ASSERT_TRUE(analytics->sendAnalytics);
    struct Case {
        T type;
        std::vector<std::string> sent;
        bool saysNone;
    };
    // Each round makes one paid-impression call and two ad-analysis calls. VARLIX answers only the
    // latter, hence two entries; FIREBASE answers only the former, hence one. The others write
    // nothing, and NONE alone says so in the log.
    const Case cases[] = {
        {T::VARLIX, {"Ads_Analysis", "Ads_Analysis"}, false},
        {T::FIREBASE, {"ad_impression"}, false},
        {T::FACEBOOK, {}, false},
        {T::NONE, {}, true},
        {T::FIREBASE_AND_GAMEANALYTICS, {}, false},
    };
    for (const Case& c : cases) {
        // The file grows from event to event, so it is removed to leave only this round's lines.
        engine::Files::Delete(dataDir + "/" + engine::LocalAnalytics::FileName);
        engine::LogCapture log;
        analytics->analyticsType = c.type;
        analytics->PaidAdAnalytics("", Impression());
        analytics->AdAnalysis(AdController::AdType::INTERSTITIAL);
        analytics->AdAnalysis(AdController::BannerAdTypes::NATIVE);
        EXPECT_EQ(Events(), c.sent) << engine::EnumName(c.type);
        EXPECT_EQ(log.Contains("No analytics sent"), c.saysNone) << engine::EnumName(c.type);
    }
    // The custom events go whatever the type.
    engine::Files::Delete(dataDir + "/" + engine::LocalAnalytics::FileName);
    AdsManager::LogEvent("Game_Play");
    EXPECT_EQ(Events(), std::vector<std::string>{"Game_Play"});
}

TEST_F(AnalyticsEventsTest, EveryEventIsOneJsonLineWithItsParametersInOrder) {
    MakeServices();
    analytics->analyticsType = KelmAnalysisManager::AnalyticsType::FIREBASE;
    AdsManager::LogEvent("Pause_Btn_Pressed");
    analytics->PaidAdAnalytics("ignored", Impression());
    analytics->analyticsType = KelmAnalysisManager::AnalyticsType::VARLIX;
    analytics->applicationVersion = "2.4";
    analytics->AdAnalysis(AdController::AdType::OPEN_AD_MAX);
    analytics->AdAnalysis(AdController::BannerAdTypes::ADAPTIVE);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Pause_Btn_Pressed");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["event"], "ad_impression");
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[1]["parameters"].items()) keys.push_back(key);
    // The order can be compared because ordered_json keeps members as they stand in the file;
    // plain json would sort them by name. The "ignored" argument appears under none of these keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    const auto& p = lines[1]["parameters"];
    EXPECT_EQ(p["ad_platform"], "AppLovin");
    EXPECT_EQ(p["ad_source"], "Local network");
    EXPECT_EQ(p["ad_unit_name"], "inter-unit");
    EXPECT_EQ(p["ad_format"], "INTER");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
    EXPECT_EQ(p["currency"], "USD");
    // The application version is the parameter's name and the ad kind its value, so version 2.4
    // gives {"2.4": "ad_app_open_max"}.
    EXPECT_EQ(lines[2]["parameters"], (nlohmann::ordered_json{{"2.4", "ad_app_open_max"}}));
    EXPECT_EQ(lines[3]["parameters"], (nlohmann::ordered_json{{"2.4", "ad_adaptive_banner"}}));
}

TEST_F(AnalyticsEventsTest, PushTokensAndMessageDataStayOutOfAPlayersLog) {
    MakeServices();
    engine::PushMessage message;
    message.notification = engine::PushNotification{"Sale", "Half price today"};
    message.data = {{"campaign", "c-17"}, {"user", "u-42"}};
    for (const bool developerDevice : {false, true}) {
        // The output level decides what may be logged: at Warning the arrival of a message is
        // still noted but its contents are not, while at Info everything is written. The false
        // case runs first, so the level ends at Info and cannot hide a line from the last check
        // below.
        engine::Log::SetOutputLevel(developerDevice ? engine::LogLevel::Info : engine::LogLevel::Warning);
        engine::LogCapture log;
        Services().Push().TokenReceived.Invoke("secret-token-123");
        Services().Push().MessageReceived.Invoke(message);
        EXPECT_TRUE(log.Contains("Received a new message"));
        for (const char* secret : {"secret-token-123", "Half price today", "c-17", "u-42"})
            EXPECT_EQ(log.Contains(secret), developerDevice) << secret;
        if (!developerDevice) continue;
        for (const char* line : {"Received Registration Token: secret-token-123", "Title: Sale", "Body: Half price today", "Message data:",
                                 "campaign: c-17", "user: u-42"})
            EXPECT_TRUE(log.Contains(line)) << line;
    }
    // Gone with its manager: a later message reaches nobody.
    world->Destroy(&analytics->Owner());
    // Destroy, unlike DestroyImmediate, is given a frame to take effect before the next message is
    // sent.
    Frames(1);
    engine::LogCapture log;
    Services().Push().MessageReceived.Invoke(message);
    EXPECT_FALSE(log.Contains("Received a new message"));
}

TEST_F(AnalyticsEventsTest, ThePlayTimeReportersSendAtTheirMarksInRealTime) {
    MakeServices();
    engine::SceneObject& o = world->CreateObject("PlayTime");
    KelmSessionAnalyticsManager* minutes = o.AddComponent<KelmSessionAnalyticsManager>();
    o.AddComponent<SessionEvent>();
    minutes->for1minutes = minutes->for5minutes = minutes->for50inutes = true;  // for10minutes stays off
    int fifty = 0;
    // The event is static and shared by all reporters; the subscription is tied to the PlayTime
    // object.
    KelmSessionAnalyticsManager::on50minuteMethod.Add(&o, [&] { ++fifty; });
    GameplayUtils::PauseGame("Test");  // real time: the pause does not hold them
    RealSeconds(61.f);
    EXPECT_EQ(Events(), std::vector<std::string>{"Session_1_Minutes"});
    EXPECT_EQ(minutes->currentMinutes, 1);
    RealSeconds(540.f);
    // At 601 s both reporters have passed five minutes, so that name appears twice. The 10-minute
    // mark appears once because for10minutes is off on the other reporter.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Session_1_Minutes", "Session_2_Minutes", "Session_5_Minutes", "Session_5_Minutes",
                                                  "Session_10_Minutes"}))
        << "the 10-minute mark comes from the facade's reporter only";
    RealSeconds(2500.f);
    const auto all = Events();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Session_50_Minutes"), 2);
    // Five events were there at ten minutes, and the last 2500 s add nine, two of them the
    // 50-minute mark.
    EXPECT_EQ(all.size(), 5u + 8u + 1u);
    EXPECT_EQ(fifty, 1);
    // By now 3101 s have passed, or 51 min 41 s, yet the value is 50: it is not simply the whole
    // minutes elapsed.
    EXPECT_EQ(minutes->currentMinutes, 50);
    GameplayUtils::ResumeGame("Test");
}

}  // namespace
