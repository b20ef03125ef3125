/*
 * Writes images with WritePng and reads them back through libpng, so the result is judged by an
 * independent decoder and not by the writer's own code. A round trip compares size and pixels, and
 * the failing cases check that an error naming the path is logged and that nothing is left on
 * disk. Each test works in its own temporary folder with the log quiet.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PngWriter.h"
#include "TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ReadBack {
    bool ok = false;
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Leaves ok false if either the header or the pixels cannot be read. libpng's simplified interface
// needs the struct zeroed and its version set before the first call.
ReadBack ReadPng(const std::string& path) {
    ReadBack result;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
    // Set before the size is worked out, as PNG_IMAGE_SIZE depends on it: four bytes a pixel, so 3
    // by 2 needs 24.
    image.format = PNG_FORMAT_RGBA;
    result.width = image.width;
    result.height = image.height;
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout the writer is given.
    result.ok = png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return result;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet_ = Log::IsQuiet();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(quiet_); }
    testing::TempFolder folder;

private:
    bool quiet_ = false;
};

TEST_F(PngWriterTest, WrittenImageReadsBackWithItsSizeAndPixels) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1, 1}, Size{3, 2}, Size{64, 17}}) {
        std::vector<uint8_t> pixels(size_t(size.width) * size.height * 4);
        // Gives 11, 48, 85, 122 and so on; as 37 is odd, no value repeats within 256 bytes, so
        // swapped channels or pixels show up.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
        const std::string path =
            folder / ("shots/screen-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");

        ASSERT_TRUE(WritePng(path, pixels, size.width, size.height));
        std::ifstream in(path, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        // A file shorter than eight bytes leaves zeros in the array and fails here too.
        EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0);

        ReadBack back = ReadPng(path);
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.width, unsigned(size.width));
        EXPECT_EQ(back.height, unsigned(size.height));
        EXPECT_EQ(back.rgba, pixels);
    }
    for (const auto& entry : fs::directory_iterator(folder.Path() / "shots")) {
        EXPECT_EQ(entry.path().extension(), ".png") << "left behind: " << entry.path();
    }
}

TEST_F(PngWriterTest, BadArgumentsAreLoggedAndWriteNothing) {
    std::vector<uint8_t> pixels(16);
    struct Case {
        int width, height;
        size_t bytes;
    };
    // In turn: no width, no height, a negative width, one byte less than the 2 * 2 * 4 = 16
    // needed, and a width far beyond the data.
    const Case cases[] = {{0, 1, 16}, {1, 0, 16}, {-2, 2, 16}, {2, 2, 15}, {2000000, 1, 16}};
    const std::string path = folder / "bad.png";
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(WritePng(path, std::span(pixels.data(), c.bytes), c.width, c.height));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(PngWriterTest, UnwritablePlaceIsLogged) {
    std::vector<uint8_t> pixels(4, 255);
    // A folder with contents stands where the file should go, so it cannot be replaced.
    fs::create_directories(folder.Path() / "taken.png" / "child");
    const std::string path = folder / "taken.png";
    LogCapture capture;
    EXPECT_FALSE(WritePng(path, pixels, 1, 1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
    // The folder itself is the one entry left, so no temp file stayed beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace engine
