#pragma once
// The analytics service: named events, each with optional parameters in the order given,
// sent with the player's consent as last told. Its start-up is
// asynchronous and reports whether it succeeded.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsParameter = std::pair<std::string, std::variant<std::string, double>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SetConsent(bool granted) = 0;
    // Whether crash reports are collected and sent with the analytics.
    virtual void SetCrashCollection(bool enabled) = 0;
    // `done` hears whether the service is up.
    virtual void StartAsync(std::function<void(bool)> done) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace engine
