/*
 * Measures named stretches of code with a monotonic clock. Start, Stop and GetResults share one
 * list of stopwatches, searched by key and kept in the order of first use. Start discards a key's
 * earlier time, and results can be read while a stopwatch is still running.
 */
#include "game/camera/tools/Profiler.h"

#include <chrono>
#include <cstdint>

#include "engine/platform/Log.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

// While running, the total is the stored time plus the time since the last start; once stopped,
// the stored time alone.
struct Stopwatch {
    std::string key;
    Clock::duration elapsed{};
    Clock::time_point started{};
    bool running = false;

    Clock::duration Elapsed() const { return running ? elapsed + (Clock::now() - started) : elapsed; }
};

std::vector<Stopwatch>& Segments() {
    static std::vector<Stopwatch> timeSegments;
    return timeSegments;
}

// The pointer holds only until the list grows or is cleared, so it must not be kept.
Stopwatch* Find(std::string_view key) {
    for (Stopwatch& s : Segments())
        if (s.key == key) return &s;
    return nullptr;
}

}  // namespace

void Profiler::Start(std::string_view key) {
    Stopwatch* s = Find(key);
    if (!s) s = &Segments().emplace_back(Stopwatch{std::string(key)});
    s->elapsed = {};
    s->started = Clock::now();
    s->running = true;
}

void Profiler::Stop(std::string_view key) {
    Stopwatch* s = Find(key);
    if (!s) {
        engine::Log::Error("Profiler: no stopwatch started for " + std::string(key));
        return;
    }
    // A second Stop leaves the measured time as it was.
    if (!s->running) return;
    s->elapsed += Clock::now() - s->started;
    s->running = false;
}

std::vector<std::string> Profiler::GetResults() {
    using namespace std::chrono;
    std::vector<std::string> lines;
    lines.reserve(Segments().size());
    for (const Stopwatch& s : Segments()) {
        const auto elapsed = s.Elapsed();
        // Both figures give the whole time, each cut to full units: 1999 microseconds read as 1
        // [ms] | 1999 [us].
        const int64_t ms = duration_cast<milliseconds>(elapsed).count();
        const int64_t us = duration_cast<microseconds>(elapsed).count();
        lines.push_back(s.key + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]");
    }
    return lines;
}

void Profiler::Clear() { Segments().clear(); }

}  // namespace game
