/*
 * Filters, counts, prints and forwards log lines through one process-wide state. A line passes the
 * minimum level first, without a lock; then, under the mutex, it is counted, written to stderr if
 * quiet and the output level allow it, and handed to the sinks in turn. The level settings and
 * flags are atomics that can be changed without that mutex, while the counters, the sink list and
 * the line buffer are touched only while it is held.
 */
#include "engine/platform/Log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

#ifdef NDEBUG
constexpr bool kDebugDefault = false;
#else
constexpr bool kDebugDefault = true;
#endif

// The sink is shared so that a running call can hold it while its entry is erased from the list.
struct SinkEntry {
    LogSinkHandle handle;
    std::shared_ptr<const LogSink> sink;
};

struct LogState {
    // Recursive so that a sink may add or remove sinks, or log, from inside its call.
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    LogSinkHandle nextHandle = 1;
    // Indexed by the LogLevel value (Info 0, Warning 1, Error 2), so a new level needs a larger
    // array.
    std::array<size_t, 3> counts{};
    std::string lineBuffer;  // reused for the stderr line, under the mutex
    std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> quiet{false};
    std::atomic<int> outputLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> debugBuild{kDebugDefault};
};

// Never destroyed: objects torn down at exit (the preference store among them) may still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// Per thread, so only a line logged from inside a sink counts as nested; a line from another
// thread waits for the mutex and then reaches the sinks as usual.
thread_local int sinkDepth = 0;

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Levels compare by their enum order. With the minimum at Warning (1), an Info line (0) ends
    // here, before the lock and the counter.
    if (static_cast<int>(level) < s.minimumLevel.load(std::memory_order_relaxed)) return;

    std::lock_guard lock(s.mutex);
    ++s.counts[static_cast<size_t>(level)];

    if (!s.quiet.load(std::memory_order_relaxed) && static_cast<int>(level) >= s.outputLevel.load(std::memory_order_relaxed)) {
        std::string& line = s.lineBuffer;
        line.clear();
        line += '[';
        line += LevelName(level);
        line += "] ";
        line += text;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }

    // A nested line has been counted and printed by now; stopping here keeps a sink that logs from
    // calling itself without end.
    if (sinkDepth > 0) return;
    ++sinkDepth;
    // By index and with a held reference: a sink may change the list while it runs.
    for (size_t i = 0; i < s.sinks.size(); ++i) {
        std::shared_ptr<const LogSink> sink = s.sinks[i].sink;
        (*sink)(level, text);
    }
    --sinkDepth;
}

LogSinkHandle Log::AddSink(LogSink sink) {
    // Calling an empty std::function would throw in Write, so it is refused with 0, which no
    // registered sink has.
    if (!sink) return 0;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogSinkHandle handle = s.nextHandle++;
    s.sinks.push_back({handle, std::make_shared<const LogSink>(std::move(sink))});
    return handle;
}

// Takes the same mutex that Write holds during sink calls, so a removal from another thread waits
// for the running line to finish.
void Log::RemoveSink(LogSinkHandle handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->handle == handle) {
            s.sinks.erase(it);
            return;
        }
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimumLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel Log::MinimumLevel() {
    return static_cast<LogLevel>(State().minimumLevel.load(std::memory_order_relaxed));
}

void Log::SetQuiet(bool quiet) { State().quiet.store(quiet, std::memory_order_relaxed); }

bool Log::IsQuiet() { return State().quiet.load(std::memory_order_relaxed); }

void Log::SetOutputLevel(LogLevel level) { State().outputLevel.store(static_cast<int>(level), std::memory_order_relaxed); }

LogLevel Log::OutputLevel() { return static_cast<LogLevel>(State().outputLevel.load(std::memory_order_relaxed)); }

size_t Log::Count(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[static_cast<size_t>(level)];
}

void Log::ResetCounts() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.counts = {};
}

bool Log::IsDebugBuild() { return State().debugBuild.load(std::memory_order_relaxed); }

void Log::SetDebugBuild(bool debug) { State().debugBuild.store(debug, std::memory_order_relaxed); }

}  // namespace engine
