#pragma once
// Test helper: collects the log lines written while it is alive (lines from every thread,
// after the global level filter). Captures may nest; each sees every line.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any captured line contains `text`.
    bool Contains(std::string_view text) const;
    // Same, limited to lines of one level.
    bool Contains(LogLevel level, std::string_view text) const;
    // A copy of the captured lines, oldest first.
    std::vector<LogLine> Lines() const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogSinkHandle handle_ = 0;
};

}  // namespace engine
