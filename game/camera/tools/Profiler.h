#pragma once
// Named stopwatches for measuring camera code during development.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Profiler {
public:
    // Restarts the key's stopwatch, creating it on first use.
    static void Start(std::string_view key);
    // Stops the key's stopwatch; a key that was never started is logged and ignored.
    static void Stop(std::string_view key);
    // One line per key, in the order the keys were first started:
    // key + " " + milliseconds + " [ms] | " + microseconds + " [us]".
    static std::vector<std::string> GetResults();
    static void Clear();
};

}  // namespace game
