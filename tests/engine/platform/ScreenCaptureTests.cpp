/*
 * Sets a made-up screen size on the global device record, captures the screen to a PNG file and
 * reads the picture's size back with libpng. Refused sizes must log an error and leave no file.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScreenCapture.h"
#include "TempFolder.h"

namespace engine {
namespace {

struct Size {
    unsigned width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Reads only the header, not the pixels. libpng needs the struct zeroed and its version set
// beforehand. An unreadable file gives 0 x 0, which matches no expected size.
Size PngSize(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    Size size{image.width, image.height};
    png_image_free(&image);
    return size;
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    // Resets the global device record so that a made-up screen size does not reach later tests.
    void TearDown() override { Device() = DeviceInfo{}; }
    testing::TempFolder folder;
};

TEST_F(ScreenCaptureTest, WritesAPngOfTheScreenSizeTimesTheFactor) {
    Device().screenWidth = 64;
    Device().screenHeight = 36;
    struct Case {
        int factor;
        Size size;
    };
    // Factors 0 and -3 act like 1; factor 3 gives 64 * 3 = 192 by 36 * 3 = 108.
    for (Case c : {Case{1, {64, 36}}, Case{0, {64, 36}}, Case{-3, {64, 36}}, Case{3, {192, 108}}}) {
        const std::string path = folder / ("shot" + std::to_string(c.factor) + ".png");
        EXPECT_TRUE(CaptureScreen(path, c.factor));
        EXPECT_EQ(PngSize(path), c.size) << "factor " << c.factor;
    }
}

TEST_F(ScreenCaptureTest, RefusesSizesOutOfRange) {
    const std::string path = folder / "huge.png";
    LogCapture log;
    // A factor of 10 would make the picture 19200 pixels wide, which is refused.
    Device().screenWidth = 1920;
    EXPECT_FALSE(CaptureScreen(path, 10));
    Device().screenWidth = 0;
    EXPECT_FALSE(CaptureScreen(path, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
