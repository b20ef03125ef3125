#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace city {

struct Options {
    std::string content = "content";
    std::string dataFolder;  // empty: the default persistent folder
    std::string scene;       // empty: the first scene of the build list
    double seconds = 10.0;
    float fps = 60.f;
    std::optional<uint32_t> seed;
    bool realtime = false;
    bool verbose = false;
};

// Parses the command line; on an error prints usage and returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace city
