/*
 * Checks how numbers become text, with a fixed count of decimals or padded to a width, by running
 * tables of values against exact strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

TEST(NumberText, FixedFormRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 0.125 is exact in binary, so two decimals make a true tie, which goes to 0.13. -0.4 rounds
    // to zero and drops its sign.
    for (const Case& c : {Case{99.6, 0, "100"}, Case{2.5, 0, "3"}, Case{-2.5, 0, "-3"}, Case{-0.4, 0, "0"},
                          Case{0.125, 2, "0.13"}, Case{1234.0, 1, "1234.0"}, Case{0.0, 0, "0"}}) {
        EXPECT_EQ(engine::FixedNumberText(c.value, c.decimals), c.text) << c.value;
    }
    EXPECT_EQ(engine::FixedNumberText(std::nan(""), 0), "NaN");
    EXPECT_EQ(engine::FixedNumberText(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
}

TEST(NumberText, PaddedFormFillsWithZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // The width counts digits without the sign, so -3 gives "-003".
    for (const Case& c : {Case{42.4, "042"}, Case{7, "007"}, Case{99.95, "100"}, Case{1234, "1234"},
                          Case{-3, "-003"}, Case{0, "000"}}) {
        EXPECT_EQ(engine::PaddedNumberText(c.value, 3), c.text) << c.value;
    }
}

}  // namespace
