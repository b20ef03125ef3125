#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace city {

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: city [--content DIR] [--scene NAME] [--seconds N] [--fps N] [--seed N]\n"
                 "            [--data DIR] [--realtime] [--verbose]\n");
}

bool ToDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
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
            if (!v || !ToDouble(v, d) || d < 0) return Usage(), std::nullopt;
            o.seconds = d;
        } else if (a == "--fps") {
            const char* v = value();
            if (!v || !ToDouble(v, d) || d <= 0 || d > 1000) return Usage(), std::nullopt;
            o.fps = float(d);
        } else if (a == "--seed") {
            const char* v = value();
            if (!v || !ToDouble(v, d) || d < 0 || d > 4294967295.0) return Usage(), std::nullopt;
            o.seed = uint32_t(d);
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            Usage();
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace city
