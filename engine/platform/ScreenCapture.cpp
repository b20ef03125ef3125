/*
 * Writes a PNG either from the pixels the installed reader supplies or from a generated black
 * image. CaptureScreen picks the source first, then checks the enlarged size before allocating any
 * output, and returns what WritePng reports. The reader is kept between captures until
 * SetFrameReader replaces it.
 */
#include "engine/platform/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

namespace engine {

namespace {
FrameReader& Reader() {
    static FrameReader reader;
    return reader;
}

// Each pixel becomes a `factor` by `factor` block.
std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& rgba, int width, int height, int factor) {
    std::vector<uint8_t> out(size_t(width) * size_t(factor) * size_t(height) * size_t(factor) * 4);
    // Output pixel (x, y) copies source pixel (x / factor, y / factor): with a factor of 3,
    // columns 0 to 2 all repeat source column 0.
    const size_t outRow = size_t(width) * size_t(factor) * 4;
    for (int y = 0; y < height * factor; ++y)
        for (int x = 0; x < width * factor; ++x)
            for (int c = 0; c < 4; ++c)
                out[size_t(y) * outRow + size_t(x) * 4 + size_t(c)] =
                    rgba[(size_t(y / factor) * size_t(width) + size_t(x / factor)) * 4 + size_t(c)];
    return out;
}
}  // namespace

void SetFrameReader(FrameReader reader) { Reader() = std::move(reader); }

bool CaptureScreen(const std::string& path, int sizeFactor) {
    const int factor = sizeFactor < 1 ? 1 : sizeFactor;
    std::vector<uint8_t> frame;
    int frameWidth = 0, frameHeight = 0;
    // The first test matters because calling an empty std::function throws.
    const bool drawn = Reader() && Reader()(frame, frameWidth, frameHeight);
    // 64-bit sides let a huge factor reach the range check unwrapped: 1920 times 2000000 is
    // already beyond a 32-bit int.
    const int64_t baseWidth = drawn ? frameWidth : Device().screenWidth;
    const int64_t baseHeight = drawn ? frameHeight : Device().screenHeight;
    const int64_t width = baseWidth * factor, height = baseHeight * factor;
    if (width < 1 || height < 1 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
        Log::Error("Screen capture: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range, nothing written to \"" + path + "\"");
        return false;
    }
    if (drawn) {
        if (factor == 1) return WritePng(path, frame, int(width), int(height));
        return WritePng(path, Enlarge(frame, frameWidth, frameHeight, factor), int(width), int(height));
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    // Starts at the first alpha byte and steps by pixel; left at 0, the image would be fully
    // transparent.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, pixels, int(width), int(height));
}

}  // namespace engine
