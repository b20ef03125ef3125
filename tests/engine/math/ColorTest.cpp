/*
 * Checks the conversion between float colours and packed 8-bit ones, then per-channel arithmetic
 * and the grey weighting. Packing clamps and rounds each channel, while the arithmetic lets values
 * go past 1. Alpha is treated like the other channels in the conversions and operators.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(ColorTest, ToColor32ClampsAndRounds) {
    struct Case {
        float channel;
        std::uint8_t expected;
    };
    // A channel is scaled by 255, so 0.2 gives 51. NaN has to be caught before the conversion,
    // because casting it to an integer is undefined in C++.
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 255},  {0.2f, 51},   {0.5f, 128},  // 127.5 rounds to even
        {1.5f, 255}, {-0.2f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel);
        const Color32 packed = ToColor32(Color{c.channel, c.channel, c.channel, c.channel});
        EXPECT_EQ(packed, (Color32{c.expected, c.expected, c.expected, c.expected}));
    }
}

TEST(ColorTest, EveryByteSurvivesARoundTrip) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        const Color32 packed{b, b, b, b};
        ASSERT_EQ(ToColor32(ToColor(packed)), packed) << i;
    }
    const Color c = ToColor(Color32{255, 0, 51, 0});
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);
}

TEST(ColorTest, LerpAndOperatorsWorkPerChannel) {
    // Black and white both have alpha 1, so the blend changes the colour channels and leaves alpha
    // at 1.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2.0f),
              (Color{2.0f, 0.0f, 0.0f, 2.0f}));

    // Alpha joins in the sum and the difference: 1 + 1 gives 2 here, and 1 - 1 gives 0 on the next
    // line.
    EXPECT_EQ(Color::red + Color::green, (Color{1.0f, 1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(Color::white - Color::blue, (Color{1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Color::yellow * Color::gray, (Color{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(2.0f * Color::gray, (Color{1.0f, 1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(Color::white / 4.0f, (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Color{}, Color::black);
}

TEST(ColorTest, GrayscaleWeightsGreenMost) {
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    // Only the green channel is set, so the result is the green weight itself. The white check
    // shows that the three weights add up to 1.
    EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
    EXPECT_EQ(Color::FromVec4(Color::cyan.ToVec4()), Color::cyan);
}

}  // namespace
}  // namespace engine
