#include "engine/services/LocalAnalytics.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

std::string UtcStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace

void LocalAnalytics::StartAsync(std::function<void(bool)> done) { starting_.push_back(std::move(done)); }

void LocalAnalytics::Update() {
    std::vector<std::function<void(bool)>> due;
    due.swap(starting_);
    for (auto& f : due)
        if (f) f(true);
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json line = {{"time", UtcStamp()}, {"event", std::string(name)}, {"consent", consent_}};
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&](const auto& v) { values[key] = v; }, value);
    line["parameters"] = std::move(values);
    const std::string folder = Files::PersistentDataPath();
    Files::CreateFolder(folder);
    std::ofstream out(folder + "/" + FileName, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Warning("Local analytics: could not write to " + folder + "/" + FileName);
}

}  // namespace engine
