#pragma once
// Every file of the demo city, as text, by its path under the content folder: the game scene,
// the templates it copies and the street data. The files are committed; the generator writes
// them again (or checks them) from the same seed.

#include <cstdint>
#include <string>
#include <vector>

namespace citygen {

// The seed of the committed city.
inline constexpr uint32_t kDefaultSeed = 1;

struct CityFile {
    std::string path;  // relative to the content folder: "Scenes/Game.json"
    std::string text;
};

std::vector<CityFile> CityFiles(uint32_t seed);

}  // namespace citygen
