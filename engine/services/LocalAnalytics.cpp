/*
 * Appends each event as one line of JSON to a log file and answers start-up requests from
 * `Update`. `LogEvent` builds the line, asks `File` for a stream that is open on the current path,
 * then writes and flushes it. A failed write closes the stream, so the next event opens it again.
 */
#include "engine/services/LocalAnalytics.h"

#include <ctime>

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

// The list is swapped out first, so a callback that calls `StartAsync` is answered by the next
// `Update`, not this one.
void LocalAnalytics::Update() {
    std::vector<std::function<void(bool)>> due;
    due.swap(starting_);
    for (auto& f : due)
        if (f) f(!failStart);
}

std::ofstream& LocalAnalytics::File() {
    const std::string folder = Files::PersistentDataPath();
    const std::string path = folder + "/" + FileName;
    // Opened again when the folder changed or the file was taken away (cleared by a tool).
    if (path != openPath_ || !out_.is_open() || !Files::Exists(path)) {
        out_.close();
        // Drops the error flags of a failed write, and the one `close` sets when the stream was
        // not open.
        out_.clear();
        Files::CreateFolder(folder);
        out_.open(path, std::ios::app | std::ios::binary);
        openPath_ = path;
    }
    return out_;
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // Ordered: the parameters stay in the order the caller gave them.
    nlohmann::ordered_json line = {{"time", UtcStamp()}, {"event", std::string(name)}, {"consent", consent_}};
    // Starts as an empty object, so an event without parameters writes `{}` and not `null`. A
    // repeated key keeps its first place and takes the last value.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&](const auto& v) { values[key] = v; }, value);
    line["parameters"] = std::move(values);
    std::ofstream& out = File();
    // With `replace`, text that is not valid UTF-8 gets replacement characters; the default
    // handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        Log::Warning("Local analytics: could not write to " + openPath_);
        out_.close();  // opened again for the next event
    }
}

}  // namespace engine
