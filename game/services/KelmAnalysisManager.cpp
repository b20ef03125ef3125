/*
 * Ties analytics, push messages and remote settings to the ads through one registered manager.
 * OnStart adds the listeners and starts analytics; the answer, good or bad, invokes
 * OnFirebaseInitialized, which starts the ad controller. FetchFireBase opens the second path:
 * fetch, FetchComplete, activation, OnRemoteDataFetched and then OnRemoteConfigInitialized, which
 * starts the banners. The answers to the start, the fetch and the activation pass through
 * Deliverer to reach the main thread. Analytics events are dropped until sendAnalytics is set, and
 * the FetchValue overloads fall back on the caller's default.
 */
#include "game/services/KelmAnalysisManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <thread>

#include "engine/core/ComponentType.h"
#include "engine/core/JsonText.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/MainThreadExecuter.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsManager.h"
#include "game/services/CountryChecker.h"
#include "game/services/DeviceSettingsManager.h"
#include "game/services/KelmAdmobManager.h"
#include "game/services/KelmRemoteConfig.h"

ENGINE_REGISTER_COMPONENT(game::KelmAnalysisManager, "KelmAnalysisManager");

namespace game {

using engine::Log;

namespace {

// Null while no world is current, so callers check the result before using a service.
engine::OutsideServices* Services() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &engine::OutsideServices::Of(*world) : nullptr;
}

std::string Red(std::string_view text) { return AdConstants::Colorize(text, "red", true); }
std::string Green(std::string_view text) { return AdConstants::Colorize(text, "green", true); }

std::string StampText(std::chrono::system_clock::time_point t) {
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    // localtime_r fills the caller's own struct, where localtime would share one buffer between
    // threads. The result is in the device's time zone, month before day, with a 24-hour clock.
    std::tm local{};
    localtime_r(&c, &local);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local);
    return buffer;
}

// A remote number as a 32-bit integer, truncated towards zero; none when it is not a number
// or does not fit.
std::optional<int32_t> TruncatedInt(const engine::RemoteValue& value) {
    const std::optional<double> d = value.AsDouble();
    // The finite check has to come first: a NaN would pass both range comparisons below and reach
    // the cast.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    const double t = std::trunc(*d);
    // The range is tested on the truncated double because casting a double that does not fit is
    // undefined. So 3.9 gives 3, -3.9 gives -3, 2147483647.5 still fits as 2147483647, and
    // 2147483648 gives none.
    if (t < double(std::numeric_limits<int32_t>::min()) || t > double(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return int32_t(t);
}

// Writes the fewest digits that read back as the same double: 5.0 becomes "5" and 0.1 becomes
// "0.1". to_chars adds no terminating zero, so the length is taken from the returned pointer.
std::string ShortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Logs an error and returns null when no manager is registered, so callers still have to check the
// result.
KelmAnalysisManager* KelmAnalysisManager::instance() {
    KelmAnalysisManager* m = Instance.Get();
    if (!m) Log::Error("KelmAnalysisManager instance is null. Make sure the instance is initialized before accessing it.");
    return m;
}

// Builds a function that a service callback can hold and call from whichever thread it answers on.
// It captures a reference and the main thread's id instead of a bare this, so work that arrives
// after the manager has gone is dropped.
std::function<void(std::function<void(KelmAnalysisManager&)>)> KelmAnalysisManager::Deliverer() {
    // Called back perhaps from another thread: the manager is looked at only on the main one.
    return [self = engine::Ref<KelmAnalysisManager>(this), main = mainThread_](std::function<void(KelmAnalysisManager&)> f) {
        MainThreadExecuter::RunOn(main, [self, f = std::move(f)] {
            if (KelmAnalysisManager* m = self.Get()) f(*m);
        });
    };
}

void KelmAnalysisManager::OnCreate() {
    mainThread_ = std::this_thread::get_id();
    // A second manager destroys its whole owner object, not just itself. Its registered_ stays
    // false, which makes OnStart do nothing for it and keeps OnDestroy from clearing the first
    // one's Instance.
    if (Instance.Get() && Instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance.Reset(this);
    registered_ = true;
}

void KelmAnalysisManager::OnDestroy() {
    if (registered_ && Instance.Get() == this) Instance.Reset();
}

void KelmAnalysisManager::OnStart() {
    if (!registered_) return;
    // In this order: the ad controller, the second banner network, the start banner.
    OnFirebaseInitialized.AddListener(this, [this] {
        // The controller assigned to this manager is preferred; the registered one is the
        // fallback, and with neither nothing starts.
        if (AdController* ads = adController.Get() ? adController.Get() : AdController::instance.Get()) ads->StartAdController();
    });
    OnRemoteConfigInitialized.AddListener(this, [] {
        if (KelmAdmobManager* second = KelmAdmobManager::instance.Get()) second->InitializeAdMob();
    });
    OnRemoteConfigInitialized.AddListener(this, [] { ShowStartBanner(); });
    // Comes after the listeners are added, because StartAnalytics invokes OnFirebaseInitialized
    // before it returns when the start throws, and a listener added later would miss that.
    StartAnalytics();
    SetupPluginRemoteData();
}

void KelmAnalysisManager::ShowStartBanner() {
    AdController* ads = AdController::instance.Get();
    if (!ads || !ads->showBannerOnIntialization) return;
    // Cleared before anything is shown, so that a later fetch, which invokes
    // OnRemoteConfigInitialized again, does not ask for the start banner a second time.
    ads->showBannerOnIntialization = false;
    // Outside the one country the second network is only starting now: its banner takes the
    // start banner once it has been made.
    KelmAdmobManager* second = KelmAdmobManager::instance.Get();
    if (!CountryChecker::russiaCountry && second) {
        second->ShowStartBanner();
        return;
    }
    AdsManager::ShowBannerAD("BannerOnStart");
}

void KelmAnalysisManager::StartAnalytics() {
    engine::OutsideServices* services = Services();
    if (!services) return;
    // Consent is not assumed here: the player gives it on the privacy panel (and a player who
    // agreed in an earlier run has agreed), which the ad controller tells every service.
    try {
        Log::Info("Checking Dependencies");
        services->Analytics().StartAsync([deliver = Deliverer()](bool available) {
            deliver([available](KelmAnalysisManager& m) { m.AnalyticsStarted(available); });
        });
    } catch (const std::exception& e) {
        Log::Info(e.what());
        // A start that throws still lets the ads begin. sendAnalytics is not set on this path, so
        // events go on being dropped.
        OnFirebaseInitialized.Invoke();
    }
}

// Runs on the main thread once the service has answered. Only an available service sets
// sendAnalytics and connects the push handlers.
void KelmAnalysisManager::AnalyticsStarted(bool available) {
    try {
        engine::OutsideServices* services = Services();
        if (services) services->Analytics().SetCrashCollection(true);
        if (!available) {
            Log::Info("=================> Firebase Initialization Failed =================>");
        } else {
            sendAnalytics = true;
            if (services) {
                engine::PushMessaging& push = services->Push();
                push.TokenReceived.Add(this, [this](const std::string& token) { OnTokenReceived(token); });
                push.MessageReceived.Add(this, [this](const engine::PushMessage& message) { OnMessageReceived(message); });
            }
            Log::Info("=================> Firebase Initialized Successfully =================>");
        }
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
    // Placed after the catch, so the ad controller starts whether analytics is available, is
    // unavailable or threw on the way.
    OnFirebaseInitialized.Invoke();
}

namespace {

// The push token and what a message carries are the player's: they reach the log only on a
// developer's device (the remote settings opened its log).
bool DeviceLogOpen() { return Log::OutputLevel() == engine::LogLevel::Info; }

}  // namespace

void KelmAnalysisManager::OnTokenReceived(const std::string& token) {
    if (DeviceLogOpen())
        Log::Info("Received Registration Token: " + token);
    else
        Log::Info("Received Registration Token");
}

void KelmAnalysisManager::OnMessageReceived(const engine::PushMessage& message) {
    Log::Info("Received a new message");
    if (!DeviceLogOpen()) return;
    if (message.notification) {
        Log::Info("Title: " + message.notification->title);
        Log::Info("Body: " + message.notification->body);
    }
    if (!message.data.empty()) {
        Log::Info("Message data:");
        for (const auto& [key, value] : message.data) Log::Info(key + ": " + value);
    }
}

// A second way to start the ad controller, which goes straight to it without invoking
// OnFirebaseInitialized.
void KelmAnalysisManager::OnGameAnalyticsInitialized() {
    Log::Info("GameAnalytics Initialized");
    if (AdController* ads = adController.Get() ? adController.Get() : AdController::instance.Get()) ads->StartAdController();
}

// Values are kept as text in the preferences, under "tROAS" and the name. getAdValue builds the
// same key, so the two prefixes must change together, and a change loses sight of values already
// stored.
void KelmAnalysisManager::setAdValue(std::string_view name, std::string_view value) {
    engine::Preferences().SetString("tROAS" + std::string(name), std::string(value));
}

std::string KelmAnalysisManager::getAdValue(std::string_view name) {
    // A name that was never stored reads as "0", so a caller that parses the text as a number gets
    // zero.
    return engine::Preferences().GetString("tROAS" + std::string(name), "0");
}

void KelmAnalysisManager::CustomEvent(std::string_view eventName) {
    // An event that comes before analytics is ready is dropped and not kept for later.
    if (!sendAnalytics) return;
    try {
        // The prefix is for the log alone; the service gets the bare event name.
        Log::Info("Kelm_Firebase_" + std::string(eventName));
        if (engine::OutsideServices* services = Services()) services->Analytics().LogEvent(eventName);
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

void KelmAnalysisManager::PaidAdAnalytics(std::string_view, const engine::AdInfo& adInfo) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    // Paid impressions go out only under FIREBASE, while AdAnalysis sends only under VARLIX, so
    // one setting never sends both kinds.
    if (analyticsType != AnalyticsType::FIREBASE) return;
    if (engine::OutsideServices* services = Services())
        services->Analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                         {"ad_source", adInfo.networkName},
                                                         {"ad_unit_name", adInfo.adUnitIdentifier},
                                                         {"ad_format", adInfo.format},
                                                         {"value", adInfo.revenue},
                                                         {"currency", std::string("USD")}});
}

void KelmAnalysisManager::AdAnalysis(AdController::AdType type) {
    // The position in the table is the number of the AdType, so the order must follow that enum: 2
    // sends "ad_rewarded". A type added there needs its name here and a higher bound below; until
    // then it sends nothing.
    static constexpr const char* kNames[] = {"ad_static",    "ad_interstitial", "ad_rewarded",     "ad_rewarded_interstitial",
                                             "ad_no_reward", "ad_app_open",     "ad_app_open_max", "ad_limited_interstitial"};
    const int32_t i = int32_t(type);
    if (i >= 0 && i < 8) AdAnalysis(kNames[i]);
}

void KelmAnalysisManager::AdAnalysis(AdController::BannerAdTypes type) {
    // Indexed by the BannerAdTypes number in the same way: 1 sends "ad_adaptive_banner", and a
    // number outside 0 to 2 sends nothing.
    static constexpr const char* kNames[] = {"ad_banner", "ad_adaptive_banner", "ad_native"};
    const int32_t i = int32_t(type);
    if (i >= 0 && i < 3) AdAnalysis(kNames[i]);
}

// Both enum overloads end here. The event carries one parameter whose key is the application
// version and whose value is the ad type's name, so counts are split by version.
void KelmAnalysisManager::AdAnalysis(std::string_view adTypeName) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::VARLIX) return;
    if (engine::OutsideServices* services = Services())
        services->Analytics().LogEvent("Ads_Analysis", {{applicationVersion, std::string(adTypeName)}});
}

// --- Remote settings.

void KelmAnalysisManager::FetchFireBase() {
    // Catches only what is thrown while the fetch is being started; FetchComplete has its own
    // handler for what happens after the answer.
    try {
        FetchDataAsync();
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

void KelmAnalysisManager::FetchDataAsync() {
    engine::OutsideServices* services = Services();
    if (!services) return;
    // The callback holds a Deliverer and not this, because the answer may come on another thread
    // or after the manager has gone.
    services->RemoteConfig().FetchAsync(std::chrono::seconds(0), [deliver = Deliverer()](engine::FetchTaskOutcome outcome) {
        deliver([outcome](KelmAnalysisManager& m) { m.FetchComplete(outcome); });
    });
}

void KelmAnalysisManager::FetchComplete(engine::FetchTaskOutcome outcome) {
    try {
        // The task's outcome is only logged. What happens next is decided by the last fetch status
        // that the service reports below.
        if (outcome == engine::FetchTaskOutcome::Canceled)
            Log::Info("Fetch canceled.");
        else if (outcome == engine::FetchTaskOutcome::Faulted)
            Log::Info("Fetch encountered an error.");
        else
            Log::Info("Fetch completed successfully!");
        engine::OutsideServices* services = Services();
        if (!services) return;
        const engine::RemoteConfigInfo info = services->RemoteConfig().Info();
        switch (info.lastFetchStatus) {
            case engine::LastFetchStatus::Success: {
                services->RemoteConfig().ActivateAsync([deliver = Deliverer(), info](bool) {
                    deliver([info](KelmAnalysisManager& m) {
                        Log::Info("Remote data loaded and ready (last fetch time " + StampText(info.fetchTime) + ").");
                        // The steps below run listeners that may destroy this manager, so a
                        // reference is taken first and m is used again only if it still resolves.
                        // The event comes last, so that its listeners start with the fetched
                        // values already handed out.
                        engine::Ref<KelmAnalysisManager> self(&m);
                        m.OnRemoteDataFetched();
                        KelmRemoteConfig::FetchRemoteVariables();
                        if (self.Get()) m.OnRemoteConfigInitialized.Invoke();
                    });
                });
                break;
            }
            case engine::LastFetchStatus::Failure:
                Log::Info(Red("Firebase Local Json Activated"));
                {
                    engine::Ref<KelmAnalysisManager> self(this);
                    // A failed fetch invokes the event as well, so that the banners still start.
                    // OnRemoteDataFetched is not called on this path, so the entries in
                    // remote_Data are left as they were.
                    OnRemoteConfigInitialized.Invoke();
                    if (!self.Get()) return;
                }
                if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                    Log::Info("Fetch throttled until " + StampText(info.throttledEndTime));
                else
                    Log::Info("Fetch failed for unknown reason");
                break;
            // A pending fetch invokes nothing: the listeners of OnRemoteConfigInitialized are not
            // called from here.
            case engine::LastFetchStatus::Pending:
                Log::Info("Latest Fetch call still pending.");
                break;
        }
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

// Looks a key up among the service's values and returns null when the key or the service is
// absent. The pointer leads into the service's own map, so read it at once and do not keep it
// across another fetch.
const engine::RemoteValue* KelmAnalysisManager::Fetched(std::string_view key) {
    engine::OutsideServices* services = Services();
    if (!services) return nullptr;
    const auto& values = services->RemoteConfig().AllValues();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Walks the fetched values, writes each into the registered entries of the same name and calls
// their listeners. Every value, registered or not, is also gathered as plain text for the ad
// controller.
void KelmAnalysisManager::OnRemoteDataFetched() {
    engine::OutsideServices* services = Services();
    if (!services) return;
    // A copy: an entry's listener may fetch or register again.
    const auto values = services->RemoteConfig().AllValues();
    std::map<std::string, std::string> plain;
    engine::Ref<KelmAnalysisManager> self(this);
    for (const auto& [key, value] : values) {
        plain[key] = value.text;
        // A key names its entry exactly: "Device" is not "Device_Settings".
        for (size_t i = 0; i < remote_Data.size(); ++i) {
            // Entries are reached by index, with the size read anew on each turn, because a
            // listener may add entries and so move the vector's storage. For the same reason this
            // reference must not be used after Invoke below.
            FirebaseRemoteData& entry = remote_Data[i];
            if (entry.name != key) continue;
            switch (entry.type) {
                case FirebaseRemoteData::DataType::NUMBER:
                    // A fetched 12.7 is stored as 12; a value that is no number, or is too large,
                    // leaves the entry's default in place.
                    if (auto n = TruncatedInt(value))
                        entry.DefaultValue_Number = *n;
                    else
                        Log::Warning("Remote Config key '" + key + "' is not a whole number in range; its default is kept.");
                    break;
                case FirebaseRemoteData::DataType::STRING: entry.DefaultValue_String = value.text; break;
                case FirebaseRemoteData::DataType::JSON: entry.DefaultValue_Json = value.text; break;
                case FirebaseRemoteData::DataType::BOOLEAN:
                    if (auto b = value.AsBool()) entry.DefaultValue_Boolean = *b;
                    break;
            }
            // The event is copied: its listener may change the list of entries.
            engine::Event<FirebaseRemoteData&> onFetched = entry.onFetched;
            // The listener receives this copy with the new value already in it; whatever it
            // changes there is not written back to remote_Data.
            FirebaseRemoteData copy = entry;
            onFetched.Invoke(copy);
            // A listener may have destroyed this manager, and remote_Data with it, so the loop
            // must not go on without this check.
            if (!self.Get()) return;
        }
    }
    if (AdController* ads = AdController::instance.Get()) ads->OnFirebaseCompleteFetching(plain);
    if (!self.Get()) return;
    Log::Info(Green("Custom Firebase Fetched"));
}

// Registers the device settings as JSON entries, with the local text as their default until a
// fetch replaces it. Without a DeviceSettingsManager that has its settings copy, nothing is
// registered.
void KelmAnalysisManager::SetupPluginRemoteData() {
    DeviceSettingsManager* tiering = GetComponent<DeviceSettingsManager>();
    if (!tiering || !tiering->HasSettingsCopy()) return;
    struct Entry {
        const char* name;
        std::string json;
        void (KelmAnalysisManager::*onFetched)(FirebaseRemoteData&);
        const char* failed;
        const char* registered;
    };
    // Each name must equal the remote key letter for letter, since OnRemoteDataFetched compares
    // them exactly. The member pointer is the handler to call when that key arrives.
    const Entry entries[] = {
        {"Device_Settings", tiering->_adsSettings->DeviceSettingsText(), &KelmAnalysisManager::OnFetchAdsSettings,
         "Json Devices Formatting Failed", "Defaul Device Json Settings "},
        {"LowEndDevices", tiering->_adsSettings->LowEndDevicesText(), &KelmAnalysisManager::OnFetchLowEndDevicesSettings,
         "Json Low End Formatting Failed", "Defaul Low End Json Settings "},
    };
    for (const Entry& e : entries) {
        // An empty text skips only its own entry; the other one is still registered.
        if (e.json.empty()) {
            Log::Error(e.failed);
            continue;
        }
        FirebaseRemoteData data;
        data.name = e.name;
        data.type = FirebaseRemoteData::DataType::JSON;
        data.DefaultValue_Json = e.json;
        data.onFetched.Add(this, [this, handler = e.onFetched](FirebaseRemoteData& entry) { (this->*handler)(entry); });
        // The listener is added before the move, so the entry enters the list complete.
        remote_Data.push_back(std::move(data));
        Log::Info(std::string(e.registered) + e.json);
    }
}

void KelmAnalysisManager::OnFetchAdsSettings(FirebaseRemoteData& entry) {
    Log::Info(Green("Android Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json));
    // Hands the fetched text to the DeviceSettingsManager, replacing the one it held; with no such
    // component the text stays only in the entry.
    if (DeviceSettingsManager* tiering = GetComponent<DeviceSettingsManager>()) tiering->deviceSettingsJson = entry.DefaultValue_Json;
}

void KelmAnalysisManager::OnFetchLowEndDevicesSettings(FirebaseRemoteData& entry) {
    Log::Info(Green("Low End Devices Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json));
}

// --- Typed values.

bool KelmAnalysisManager::FetchValue(std::string_view key, bool defaultValue) {
    const engine::RemoteValue* v = Fetched(key);
    // A missing key is logged as information and an unreadable value as a warning, but both return
    // the caller's default. The number and list overloads follow the same pattern.
    if (!v) {
        Log::Info("Remote Config key '" + std::string(key) + "' not found.");
        return defaultValue;
    }
    const std::optional<bool> b = v->AsBool();
    if (!b) {
        Log::Warning("Remote Config key '" + std::string(key) + "' is not a boolean ('" + v->text + "'); its default is kept.");
        return defaultValue;
    }
    Log::Info("Remote Config key '" + std::string(key) + "' found its value'" + (*b ? "True" : "False") + "'.");
    return *b;
}

int32_t KelmAnalysisManager::FetchValue(std::string_view key, int32_t defaultValue) {
    const engine::RemoteValue* v = Fetched(key);
    if (!v) {
        Log::Info("Remote Config key '" + std::string(key) + "' not found.");
        return defaultValue;
    }
    const std::optional<int32_t> n = TruncatedInt(*v);
    if (!n) {
        Log::Warning("Remote Config key '" + std::string(key) + "' is not a whole number in range ('" + v->text + "'); its default is kept.");
        return defaultValue;
    }
    // Logs the number as it was fetched, before truncation: a remote 7.9 is logged as 7.9 and
    // returned as 7. AsDouble holds a value here, because TruncatedInt has already read it.
    Log::Info("Remote Config key '" + std::string(key) + "' found its value'" + ShortestText(*v->AsDouble()) + "'.");
    return *n;
}

std::string KelmAnalysisManager::FetchValue(std::string_view key, const std::string& defaultValue) {
    const engine::RemoteValue* v = Fetched(key);
    if (!v) {
        Log::Info("Remote Config key '" + std::string(key) + "' not found.");
        return defaultValue;
    }
    // Any text that is present counts, even an empty one; the default stands in only for a missing
    // key.
    Log::Info("Remote Config key '" + std::string(key) + "' found its value'" + v->text + "'.");
    return v->text;
}

std::vector<std::string> KelmAnalysisManager::FetchValue(std::string_view key, const std::vector<std::string>& defaultValue) {
    const engine::RemoteValue* v = Fetched(key);
    if (!v) {
        Log::Info("Remote Config key '" + std::string(key) + "' not found.");
        return defaultValue;
    }
    std::string error;
    const auto parsed = engine::ParseJsonText<nlohmann::json>(v->text, error);
    std::vector<std::string> list;
    // Covers text that does not parse as well as JSON of another shape, such as a single string or
    // an object.
    bool ok = parsed && parsed->is_array();
    if (ok)
        for (const auto& item : *parsed) {
            // The list is taken whole or not at all: ["a", 1] returns the default and not just
            // "a". An empty array is a valid answer and returns an empty list, not the default.
            if (!item.is_string()) {
                ok = false;
                break;
            }
            list.push_back(item.get<std::string>());
        }
    if (!ok) {
        Log::Warning("Remote Config key '" + std::string(key) + "' is not a list of texts; its default is kept.");
        return defaultValue;
    }
    Log::Info("Remote Config key '" + std::string(key) + "' found its value'" + v->text + "'.");
    return list;
}

}  // namespace game
