/*
 * Keeps a copy of each log line that reaches its sink, which is registered for exactly the
 * lifetime of the object. The sink runs under the log's lock and then takes mutex_, so code that
 * holds mutex_ must not log: the sink would try to lock it again.
 */
#include "engine/platform/LogCapture.h"

namespace engine {

LogCapture::LogCapture() {
    handle_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // The text is only a view for the duration of the call, so it is copied.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(handle_); }

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogLine& line : lines_) {
        // An empty search text is found in every string, so it matches as soon as one line was
        // captured.
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const LogLine& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
