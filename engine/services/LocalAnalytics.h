#pragma once
// The analytics the game uses on this machine: no analytics service is reached. Each event is
// one line of JSON appended to "Analytics.jsonl" in the player's data folder, with the time,
// the name, whether the player had consented and the parameters in the order given:
//   {"time":"2026-12-27T21:55:17Z","event":"ad_impression","consent":true,"parameters":{"ad_platform":"AppLovin",...}}
// The file stays open between events (each line is flushed as it is written) and is opened
// again when the data folder changes or the file is gone. Start-up succeeds on the next tick of the world's
// services, unless `failStart` makes it fail there.

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* FileName = "Analytics.jsonl";

    // The start-up reports failure (as a service whose dependencies are missing).
    bool failStart = false;

    void SetConsent(bool granted) override { consent_ = granted; }
    bool Consent() const { return consent_; }
    void SetCrashCollection(bool enabled) override { crashCollection_ = enabled; }
    bool CrashCollection() const { return crashCollection_; }
    void StartAsync(std::function<void(bool)> done) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // Delivers the start-up result once.
    void Update();

private:
    std::ofstream& File();

    bool consent_ = false;
    bool crashCollection_ = false;
    std::vector<std::function<void(bool)>> starting_;
    std::ofstream out_;
    std::string openPath_;
};

}  // namespace engine
