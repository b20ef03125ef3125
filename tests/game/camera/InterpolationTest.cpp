/*
 * Checks the camera's scalar and vector blends, splines, easing and capped stepping against exact
 * expected values. The eased weights are pinned by one table on scalars, and the vector test then
 * relies on the same weights for each component.
 */
#include <gtest/gtest.h>

#include "game/camera/Interpolation.h"

using engine::Vec2;
using engine::Vec3;
using namespace game;

namespace {

struct CurveCase {
    float t, lerpS, lerpS2, lerpS3;  // results between a = 10 and b = 20
};

TEST(CameraInterpolation, EasedWeightsByTable) {
    // The rows fit weights of 3t^2 - 2t^3 for LerpS, t + t^2 - t^3 for LerpS2, and one minus the
    // latter for LerpS3, which therefore runs from b to a. At t = 0.25, LerpS2 weighs 0.296875,
    // giving 12.96875.
    const CurveCase cases[] = {
        {0.0f, 10.0f, 10.0f, 20.0f},
        {0.5f, 15.0f, 16.25f, 13.75f},
        {1.0f, 20.0f, 20.0f, 10.0f},
        {0.25f, 11.5625f, 12.96875f, 17.03125f},
        {2.0f, -30.0f, -10.0f, 40.0f},  // not clamped
    };
    for (const CurveCase& c : cases) {
        EXPECT_FLOAT_EQ(Interpolation::LerpS(10.0f, 20.0f, c.t), c.lerpS) << c.t;
        EXPECT_FLOAT_EQ(Interpolation::LerpS2(10.0f, 20.0f, c.t), c.lerpS2) << c.t;
        EXPECT_FLOAT_EQ(Interpolation::LerpS3(10.0f, 20.0f, c.t), c.lerpS3) << c.t;
    }
    EXPECT_FLOAT_EQ(Interpolation::Lerp(10, 20, 1.5f), 25.0f);
}

TEST(CameraInterpolation, VectorsBlendPerComponent) {
    // The weight at 0.5 is 0.625, so y is 10 + 0.625 * 10 = 16.25.
    const Vec3 v = Interpolation::LerpS2(Vec3(0, 10, -4), Vec3(8, 20, 4), 0.5f);
    EXPECT_FLOAT_EQ(v.x, 5.0f);
    EXPECT_FLOAT_EQ(v.y, 16.25f);
    EXPECT_FLOAT_EQ(v.z, 1.0f);
    const Vec2 w = Interpolation::LerpS(Vec2(0, 1), Vec2(2, 3), 0.5f);
    EXPECT_FLOAT_EQ(w.x, 1.0f);
    EXPECT_FLOAT_EQ(w.y, 2.0f);
}

TEST(CameraInterpolation, SplinesPassThroughTheirInnerSamples) {
    EXPECT_FLOAT_EQ(Interpolation::Cubic(0.0f, 1.0f, 4.0f, 9.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolation::Cubic(0.0f, 1.0f, 4.0f, 9.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Interpolation::CatmullRom(0.0f, 1.0f, 4.0f, 9.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolation::CatmullRom(0.0f, 1.0f, 4.0f, 9.0f, 1.0f), 4.0f);
    // Evenly spaced samples of a line stay on the line.
    EXPECT_FLOAT_EQ(Interpolation::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.5f), 1.5f);
}

TEST(CameraInterpolation, EaseInOutAndLimitedStep) {
    // The third argument is the total change, not the end value: 5 + 10 = 15 at time 2.
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(0, 5, 10, 2), 5.0f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(1, 5, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(2, 5, 10, 2), 15.0f);
    // A step is at most 2 * 0.5 = 1 either way, and a nearer target is reached exactly.
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0, 10, 2, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0, 0.5f, 2, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0, -10, 2, 0.5f), -1.0f);
}

}  // namespace
