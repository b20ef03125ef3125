#pragma once
// Screen capture to a PNG file. While a window or an off-screen frame is drawn, the capture is
// that frame, read through the frame reader the drawing layer sets; with nothing drawn
// (headless runs) the screen is a plain opaque black image of the device's screen size
// (Device().screenWidth by screenHeight).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The largest side a capture may have; larger requests are refused with a logged error.
inline constexpr int kMaxCaptureSide = 16384;

// Writes the current screen, scaled by `sizeFactor` (below 1 counts as 1), to `path`,
// replacing a file of that name. Returns false, with a logged error, when the size is out
// of range or the file cannot be written.
bool CaptureScreen(const std::string& path, int sizeFactor = 1);

// Fills `rgba` (4 bytes a pixel, top row first) with the last drawn frame and gives its size;
// false when there is none yet.
using FrameReader = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;
// The drawing layer's reader; an empty one returns to the black image.
void SetFrameReader(FrameReader reader);

}  // namespace engine
