#pragma once
// Log lines of three levels, written to stderr as "[info] text", "[warning] text" or
// "[error] text" and handed to every registered sink. Text is plain UTF-8 and passed
// through byte for byte.
//
// Safe to call from any thread: outside-service callbacks may log from their own threads.
// Sinks are called with the log's lock held, in the order they were added, so a sink sees
// lines one at a time and is never called again once RemoveSink has returned. A sink may
// log itself; such nested lines go to stderr but not back to the sinks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Identifies a registered sink; 0 is never handed out.
using LogSinkHandle = uint64_t;

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static LogSinkHandle AddSink(LogSink sink);
    // Unknown or already removed handles are ignored.
    static void RemoveSink(LogSinkHandle handle);

    // Lines below this level are dropped entirely: not written, not sent, not counted.
    // Default: Info (everything).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Quiet stops the stderr output only; sinks and counters still get every line.
    static void SetQuiet(bool quiet);
    static bool IsQuiet();

    // The device log's filter: lines below this level are not written to stderr; sinks and
    // counters still get them. The game narrows it on players' devices and opens it on
    // developers' ones. Default: Info.
    static void SetOutputLevel(LogLevel level);
    static LogLevel OutputLevel();

    // Lines logged per level since start or the last ResetCounts (after the level filter).
    static size_t Count(LogLevel level);
    static void ResetCounts();

    // Whether debug-only checks and read-outs are on. Defaults to true in builds without
    // NDEBUG; settable so that a run or a test can choose.
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debug);

    // "info", "warning" or "error".
    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
