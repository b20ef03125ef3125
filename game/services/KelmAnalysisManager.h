#pragma once
// The persistent analytics and remote-settings manager, beside the ad controller on the
// services object. It starts the analytics service (then the ad controller hears
// `OnFirebaseInitialized`), sends the game's named events and the ad events, fetches the
// remote settings when the scene asks (`FetchFireBase`), copies the fetched values into its
// registered entries and into KelmRemoteConfig, and then raises `OnRemoteConfigInitialized`,
// after which the second banner network and the start banner come up. Push messages are
// only logged.

#include <cstdint>
#include <functional>
#include <thread>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/services/AdMediation.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/EventList.h"
#include "game/services/AdController.h"

namespace game {

class KelmAnalysisManager : public engine::Component {
public:
    enum class AnalyticsType : int32_t { VARLIX = 0, FIREBASE = 1, FACEBOOK = 2, NONE = 3, FIREBASE_AND_GAMEANALYTICS = 4 };

    // One registered remote entry: its value follows the remote key of its name.
    struct FirebaseRemoteData {
        enum class DataType : int32_t { NUMBER = 0, STRING = 1, BOOLEAN = 2, JSON = 3 };
        std::string name;
        DataType type = DataType::NUMBER;
        int32_t DefaultValue_Number = 0;
        std::string DefaultValue_String;
        bool DefaultValue_Boolean = false;
        std::string DefaultValue_Json;
        engine::Event<FirebaseRemoteData&> onFetched;
    };

    static inline engine::Ref<KelmAnalysisManager> Instance;
    // The registered manager; logs an error when there is none.
    static KelmAnalysisManager* instance();

    engine::Ref<AdController> adController;
    AnalyticsType analyticsType = AnalyticsType::FIREBASE;
    // The version text the ad-kind events carry as their parameter's key.
    std::string applicationVersion = "1.0";
    bool sendAnalytics = false;
    engine::EventList<> OnFirebaseInitialized;
    engine::EventList<> OnRemoteConfigInitialized;
    std::vector<FirebaseRemoteData> remote_Data;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A parameterless event, sent once analytics is up.
    void CustomEvent(std::string_view eventName);
    void PaidAdAnalytics(std::string_view adString, const engine::AdInfo& adInfo);
    void AdAnalysis(AdController::AdType type);
    void AdAnalysis(AdController::BannerAdTypes type);
    void AdAnalysis(std::string_view adTypeName);

    // The push handlers: a message has no effect beyond its log lines.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const engine::PushMessage& message);
    // The second analytics service's start, which nothing raises: the ad controller starts.
    void OnGameAnalyticsInitialized();
    void InitGameAnalytics() {}
    // The ad value of a name, kept as "tROAS" + name (default "0"); nothing in the game calls them.
    static void setAdValue(std::string_view name, std::string_view value);
    static std::string getAdValue(std::string_view name);

    void FetchFireBase();
    void FetchDataAsync();
    void FetchComplete(engine::FetchTaskOutcome outcome);
    void OnRemoteDataFetched();
    void SetupPluginRemoteData();
    void OnFetchAdsSettings(FirebaseRemoteData& entry);
    void OnFetchLowEndDevicesSettings(FirebaseRemoteData& entry);

    // One typed remote value: the fetched value of `key` read as the default's kind, or the
    // default when the key was not fetched or its value is not of that kind (a number must
    // fit a 32-bit integer; a list must be a JSON array of texts).
    static bool FetchValue(std::string_view key, bool defaultValue);
    static int32_t FetchValue(std::string_view key, int32_t defaultValue);
    static std::string FetchValue(std::string_view key, const std::string& defaultValue);
    static std::vector<std::string> FetchValue(std::string_view key, const std::vector<std::string>& defaultValue);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("adController", &KelmAnalysisManager::adController);
        v.Field("analyticsType", &KelmAnalysisManager::analyticsType);
        v.Field("applicationVersion", &KelmAnalysisManager::applicationVersion);
        v.Field("OnFirebaseInitialized", &KelmAnalysisManager::OnFirebaseInitialized);
        v.Field("OnRemoteConfigInitialized", &KelmAnalysisManager::OnRemoteConfigInitialized);
        v.Method("FetchFireBase", &KelmAnalysisManager::FetchFireBase);
    }

private:
    void StartAnalytics();
    void AnalyticsStarted(bool available);
    static void ShowStartBanner();
    static const engine::RemoteValue* Fetched(std::string_view key);
    // What a service calls back with: runs its argument on the main thread (at once when
    // already there), as long as this manager lives.
    std::function<void(std::function<void(KelmAnalysisManager&)>)> Deliverer();
    std::thread::id mainThread_;
    bool registered_ = false;
};

inline constexpr engine::EnumEntry<KelmAnalysisManager::AnalyticsType> kAnalyticsTypeNames[] = {
    {KelmAnalysisManager::AnalyticsType::VARLIX, "VARLIX"},
    {KelmAnalysisManager::AnalyticsType::FIREBASE, "FIREBASE"},
    {KelmAnalysisManager::AnalyticsType::FACEBOOK, "FACEBOOK"},
    {KelmAnalysisManager::AnalyticsType::NONE, "NONE"},
    {KelmAnalysisManager::AnalyticsType::FIREBASE_AND_GAMEANALYTICS, "FIREBASE_AND_GAMEANALYTICS"}};
constexpr std::span<const engine::EnumEntry<KelmAnalysisManager::AnalyticsType>> EnumMembers(KelmAnalysisManager::AnalyticsType) {
    return kAnalyticsTypeNames;
}

}  // namespace game
