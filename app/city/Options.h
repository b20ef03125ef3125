#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace city {

struct Options {
    std::string content = "content";
    std::string dataFolder;  // empty: the default persistent folder
    std::string scene;       // empty: the menu, the first scene of the build list
    double seconds = 10.0;
    float fps = 60.f;
    std::optional<uint32_t> seed;
    bool realtime = false;
    bool verbose = false;
    bool secondsGiven = false;  // a window runs until closed unless --seconds is given
    // --play: a finger plays through the menu into the city; --seconds then counts from the
    // city's start.
    bool play = false;
    // --window: play in a desktop window; --frames-to-png DIR: draw off-screen and write one
    // picture per second of game time. Both use the --width by --height screen.
    bool window = false;
    std::string framesFolder;
    int width = 1280;
    int height = 720;
};

// Parses the command line; on an error prints usage and returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv);

}  // namespace city
