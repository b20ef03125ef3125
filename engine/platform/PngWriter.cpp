/*
 * Checks the size and the buffer, encodes the pixels with libpng into a temp file beside the
 * target, then renames it into place. A failure of the encoding or the rename is logged and the
 * temp file removed, so an existing target is replaced only by a complete image.
 */
#include "engine/platform/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {

bool WritePng(const std::string& path, std::span<const uint8_t> rgba, int width, int height) {
    const std::string quoted = "\"" + path + "\"";
    constexpr int kMaxSide = 1000000;  // libpng's own limit per side
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("PNG writer: bad size " + std::to_string(width) + "x" + std::to_string(height) + " for " + quoted);
        return false;
    }
    // Widened before multiplying, since the largest allowed size would overflow an int. A 2x3
    // image needs 24 bytes; a longer buffer is accepted and its tail ignored.
    const size_t needed = size_t(width) * size_t(height) * 4;
    if (rgba.size() < needed) {
        Log::Error("PNG writer: " + std::to_string(rgba.size()) + " bytes given for a " + std::to_string(width) +
                   "x" + std::to_string(height) + " image, " + std::to_string(needed) + " needed, for " + quoted);
        return false;
    }

    std::error_code ec;
    std::filesystem::path target(path);
    // The result is not checked here: if the folder is missing, the write below fails and reports
    // it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;

    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    // The zeros mean no conversion to 8 bits and rows packed without padding.
    if (!png_image_write_to_file(&image, temp.c_str(), 0, rgba.data(), 0, nullptr)) {
        Log::Error("PNG writer: cannot write " + quoted + " (" + image.message + ")");
        png_image_free(&image);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    // The rename resets ec on success, so an earlier folder error does not count here. The message
    // is logged before the removal overwrites ec.
    if (ec) {
        Log::Error("PNG writer: cannot write " + quoted + " (" + ec.message() + ")");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
