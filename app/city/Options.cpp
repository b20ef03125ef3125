/*
 * Turns the command line into an Options value in one pass, starting from the defaults. Each value
 * is checked before it is stored, and the first bad or unknown argument ends the parse with a
 * message or the usage on stderr. The one rule that spans two options is checked after the pass.
 */
#include "Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace city {

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: city [--content DIR] [--scene NAME] [--seconds N] [--fps N] [--seed N]\n"
                 "            [--data DIR] [--play] [--realtime] [--verbose]\n"
                 "            [--window | --frames-to-png DIR] [--width W] [--height H]\n");
}

// A finite number taking the whole text ("nan", "inf" and "5x" are refused).
bool ToDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    // An empty text leaves end at s, "5x" leaves it at the x, and "1e999" overflows to infinity,
    // so each fails one of these tests.
    return end && *end == '\0' && end != s && std::isfinite(out);
}

// Says what was wrong with an option's value, then the usage; the caller exits with 2.
std::nullopt_t BadValue(std::string_view option, const char* value, const char* expected) {
    // A missing value prints as a bare nothing, a present one in quotes. The option is a view, so
    // its length is passed along.
    std::fprintf(stderr, "city: %.*s needs %s, got %s%s%s\n", int(option.size()), option.data(), expected,
                 value ? "\"" : "", value ? value : "nothing", value ? "\"" : "");
    Usage();
    return std::nullopt;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        double d = 0;
        if (a == "--content") {
            const char* v = value();
            if (!v) return Usage(), std::nullopt;
            o.content = v;
        } else if (a == "--data") {
            const char* v = value();
            if (!v) return Usage(), std::nullopt;
            o.dataFolder = v;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v) return Usage(), std::nullopt;
            o.scene = v;
        } else if (a == "--seconds") {
            const char* v = value();
            if (!v || !ToDouble(v, d) || d < 0) return BadValue(a, v, "a number of seconds, 0 or more");
            o.seconds = d;
            o.secondsGiven = true;
        } else if (a == "--fps") {
            const char* v = value();
            // Zero is refused because the runner divides by the rate to get its time step.
            if (!v || !ToDouble(v, d) || d <= 0 || d > 1000) return BadValue(a, v, "a frame rate above 0 and up to 1000");
            o.fps = float(d);
        } else if (a == "--seed") {
            const char* v = value();
            // The range is checked before the cast, as converting a double that does not fit is
            // undefined. A double holds every 32-bit whole number exactly; "1e3" passes as 1000
            // and "2.5" fails the floor test.
            if (!v || !ToDouble(v, d) || d < 0 || d > 4294967295.0 || d != std::floor(d))
                return BadValue(a, v, "a whole number from 0 to 4294967295");
            o.seed = uint32_t(d);
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--frames-to-png") {
            const char* v = value();
            // An empty folder name is refused because an empty framesFolder means that no pictures
            // were asked for.
            if (!v || !*v) return BadValue(a, v, "a folder");
            o.framesFolder = v;
        } else if (a == "--width" || a == "--height") {
            const char* v = value();
            if (!v || !ToDouble(v, d) || d < 1 || d > 16384 || d != std::floor(d))
                return BadValue(a, v, "a whole number of pixels from 1 to 16384");
            (a == "--width" ? o.width : o.height) = int(d);
        } else {
            std::fprintf(stderr, "city: unknown option \"%s\"\n", argv[i]);
            Usage();
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. Display::Open
    // looks at the window first and would ignore the folder.
    if (o.window && !o.framesFolder.empty()) {
        std::fprintf(stderr, "city: --window and --frames-to-png do not go together\n");
        Usage();
        return std::nullopt;
    }
    return o;
}

}  // namespace city
