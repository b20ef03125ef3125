#pragma once
// The remote settings the game uses on this machine: no remote-configuration service is
// reached. A fetch reads "RemoteSettings.json" in the player's data folder, an object of keys
// and values ("adDelayTime_sdk": 12, "Inter_Pause": true, "deviceIds": ["..."]); texts stay
// texts, every other value becomes its JSON text. A missing file is a failed fetch (the game
// keeps its defaults); a damaged one is too, with a log line saying where it is damaged.
// Results come on the next tick of the world's services, as from a real service.

#include <functional>
#include <string>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace engine {

class LocalRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* FileName = "RemoteSettings.json";

    // The values of a settings file's text; false (with `error` set) when it is not an object
    // of keys and values.
    static bool ParseSettings(std::string_view text, std::map<std::string, RemoteValue, std::less<>>& out, std::string& error);

    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) override;
    RemoteConfigInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override;
    const std::map<std::string, RemoteValue, std::less<>>& AllValues() const override { return active_; }

    // Delivers the results that are waiting.
    void Update();

private:
    void Fetch();

    RemoteConfigInfo info_;
    std::map<std::string, RemoteValue, std::less<>> fetched_;
    std::map<std::string, RemoteValue, std::less<>> active_;
    bool hasFetched_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
