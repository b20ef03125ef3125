#pragma once
// Screen capture to a PNG file. Until there is a renderer the screen is a plain opaque black
// image of the device's screen size (Device().screenWidth by screenHeight).

#include <string>

namespace engine {

// The largest side a capture may have; larger requests are refused with a logged error.
inline constexpr int kMaxCaptureSide = 16384;

// Writes the current screen, scaled by `sizeFactor` (below 1 counts as 1), to `path`,
// replacing a file of that name. Returns false, with a logged error, when the size is out
// of range or the file cannot be written.
bool CaptureScreen(const std::string& path, int sizeFactor = 1);

}  // namespace engine
