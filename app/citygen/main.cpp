// citygen: writes the demo city's content files (the game scene, its templates, the street
// data and the scene's baked navigation mesh) from a seed, or checks that the files on disk
// are what the seed gives.
//
//   citygen [--seed N] [--content DIR] [--check]
//
// Exit codes: 0 done (or the files match), 1 a file could not be written (or differs), 2 bad
// options.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "citygen/scene/CityFiles.h"
#include "citygen/scene/CityNavigation.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: citygen [--seed N] [--content DIR] [--check]\n");
    return 2;
}

bool ParseSeed(const char* s, uint32_t& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (*end != '\0' || *s == '-' || v > 0xFFFFFFFFull) return false;
    out = uint32_t(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = citygen::kDefaultSeed;
    std::filesystem::path content = "content";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--seed") {
            if (!ParseSeed(value, seed)) return Usage();
            ++i;
        } else if (a == "--content") {
            if (!value) return Usage();
            content = value;
            ++i;
        } else if (a == "--check") {
            check = true;
        } else {
            return Usage();
        }
    }
    int status = 0;
    for (const citygen::CityFile& f : citygen::CityFiles(seed)) {
        const std::filesystem::path path = content / f.path;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in || text.str() != f.text) {
                std::fprintf(stderr, "citygen: %s differs from seed %u\n", path.c_str(), seed);
                status = 1;
            }
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.text;
        if (!out) {
            std::fprintf(stderr, "citygen: can't write %s\n", path.c_str());
            status = 1;
        }
    }
    // The navigation bake is made from the scene as written, so it comes last.
    if (status == 0 && !citygen::BakeNavigation(content, check)) status = 1;
    return status;
}
