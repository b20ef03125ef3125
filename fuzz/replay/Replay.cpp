// The fuzz targets' own `main` outside the fuzz build, one program for all of them:
// `fuzz_replay TARGET FILE_OR_FOLDER...` hands every file named on the command line, and every
// file under every folder named there (in name order), once to TARGET's entry point, each in a
// buffer of its exact size, so that the tests replay the seeds under the sanitizers of the
// build they are in. Fails when the target is unknown, an argument cannot be read or names no
// input at all.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Each target's LLVMFuzzerTestOneInput, renamed CityFuzz_<target> by the build.
#define CITY_FUZZ_TARGET(name) extern "C" int CityFuzz_##name(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef CITY_FUZZ_TARGET

namespace {

namespace fs = std::filesystem;

using Entry = int (*)(const uint8_t*, size_t);

struct Target {
    std::string_view name;
    Entry entry;
};

constexpr Target kTargets[] = {
#define CITY_FUZZ_TARGET(name) {#name, &CityFuzz_##name},
#include "FuzzTargets.inc"
#undef CITY_FUZZ_TARGET
};

Entry FindTarget(std::string_view name) {
    for (const Target& t : kTargets)
        if (t.name == name) return t.entry;
    return nullptr;
}

// The files under `path` (itself when it is a file), sorted; false when it cannot be listed.
bool CollectInputs(const fs::path& path, std::vector<fs::path>& out) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        out.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, ec)) return false;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) found.push_back(it->path());
    }
    if (ec) return false;
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

bool ReadBytes(const fs::path& file, std::vector<char>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void PrintUsage(const char* program) {
    std::cerr << "usage: " << program << " TARGET FILE_OR_FOLDER...\ntargets:";
    for (const Target& t : kTargets) std::cerr << " " << t.name;
    std::cerr << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const Entry entry = argc > 1 ? FindTarget(argv[1]) : nullptr;
    if (!entry) {
        if (argc > 1) std::cerr << "replay: no target named " << argv[1] << "\n";
        PrintUsage(argv[0]);
        return 1;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        if (!CollectInputs(argv[i], inputs)) {
            std::cerr << "replay: cannot read " << argv[i] << "\n";
            return 1;
        }
    }
    if (inputs.empty()) {
        std::cerr << "replay: no inputs\n";
        PrintUsage(argv[0]);
        return 1;
    }
    std::vector<char> bytes;
    for (const fs::path& file : inputs) {
        if (!ReadBytes(file, bytes)) {
            std::cerr << "replay: cannot read " << file.string() << "\n";
            return 1;
        }
        // A copy of exactly the input's size, so a read past its end is caught.
        const std::unique_ptr<uint8_t[]> input(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), input.get());
        std::cout << "replay: " << file.string() << "\n" << std::flush;
        entry(input.get(), bytes.size());
    }
    std::cout << "replay: " << inputs.size() << " inputs, no finding\n";
    return 0;
}
