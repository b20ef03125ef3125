#include "engine/platform/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

namespace engine {

bool CaptureScreen(const std::string& path, int sizeFactor) {
    const int factor = sizeFactor < 1 ? 1 : sizeFactor;
    const int64_t width = int64_t(Device().screenWidth) * factor;
    const int64_t height = int64_t(Device().screenHeight) * factor;
    if (width < 1 || height < 1 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
        Log::Error("Screen capture: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range, nothing written to \"" + path + "\"");
        return false;
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, pixels, int(width), int(height));
}

}  // namespace engine
