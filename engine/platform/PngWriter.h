#pragma once
// Writes an image to a PNG file (screenshots).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// `rgba` holds width * height pixels of 4 bytes (red, green, blue, alpha), rows from the top.
// Creates the parent folders and writes through a temp file, so a failed write leaves no
// partial PNG. Returns false, with a logged error, on bad arguments or a failed write.
bool WritePng(const std::string& path, std::span<const uint8_t> rgba, int width, int height);

}  // namespace engine
