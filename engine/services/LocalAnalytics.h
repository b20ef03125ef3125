#pragma once
// The analytics the game uses on this machine: no analytics service is reached. Each event is
// one line of JSON appended to "Analytics.jsonl" in the player's data folder, with the time,
// the name, the parameters and whether the player had consented:
//   {"time":"2026-12-27T21:55:17Z","event":"Game_Play","consent":true,"parameters":{}}
// Start-up succeeds on the next tick of the world's services.

#include <functional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* FileName = "Analytics.jsonl";

    void SetConsent(bool granted) override { consent_ = granted; }
    bool Consent() const { return consent_; }
    void StartAsync(std::function<void(bool)> done) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // Delivers the start-up result once.
    void Update();

private:
    bool consent_ = false;
    std::vector<std::function<void(bool)>> starting_;
};

}  // namespace engine
