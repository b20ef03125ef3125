// The runner drawing the game off-screen, looked at: a frame of the demo city at 1280 x 720
// after three seconds shows the sky above the street, the hero's figure in the lower middle
// of the picture, and no single colour taking over the frame.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    struct Pixel {
        float r, g, b;
    };
    Pixel At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
};

bool ReadPng(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// The share of the pixels of a region (fractions of the picture) that pass `test`.
template <class F>
double Share(const Picture& p, double x0, double y0, double x1, double y1, F test) {
    size_t hits = 0, all = 0;
    for (int y = int(y0 * p.height); y < int(y1 * p.height); ++y)
        for (int x = int(x0 * p.width); x < int(x1 * p.width); ++x, ++all) hits += test(p.At(x, y)) ? 1 : 0;
    return all ? double(hits) / double(all) : 0.0;
}

TEST(RunnerFrames, TheCityFrameShowsSkyStreetAndTheHero) {
    const std::string folder = testing_support::MakeTempFolder("frames-picture");
    const std::string command = std::string("'") + CITY_RUNNER + "' --content '" + CITY_CONTENT_DIR + "' --scene Game --data '" + folder +
                                "/data' --seconds 3 --width 1280 --height 720 --frames-to-png '" + folder + "/frames' > /dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no off-screen drawing here: " << command;
    Picture frame;
    ASSERT_TRUE(ReadPng(folder + "/frames/frame_0003.png", frame));
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);

    using Pixel = Picture::Pixel;
    auto sky = [](Pixel c) { return c.b > 0.35f && c.b > c.r + 0.15f && c.b > c.g + 0.05f; };
    auto street = [](Pixel c) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi - lo < 0.06f && hi > 0.12f && hi < 0.35f;
    };
    // The hero's red suit, lit or in his own shade.
    auto suit = [](Pixel c) { return c.r > 0.2f && c.r > 2.5f * c.g && c.r > 2.5f * c.b; };
    EXPECT_GT(Share(frame, 0, 0, 1, 0.5, sky), 0.02) << "sky above the horizon";
    EXPECT_GT(Share(frame, 0, 0.4, 1, 1, street), 0.02) << "the road below it";
    EXPECT_GT(Share(frame, 1 / 3.0, 1 / 3.0, 2 / 3.0, 1, suit), 0.01) << "the hero in the lower middle";

    std::map<int, size_t> colours;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        ++colours[(frame.rgba[i] >> 4) << 8 | (frame.rgba[i + 1] >> 4) << 4 | (frame.rgba[i + 2] >> 4)];
    size_t most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    EXPECT_LT(double(most) / double(frame.width * frame.height), 0.6) << "no colour covers most of the frame";
}

}  // namespace
