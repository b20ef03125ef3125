/*
 * Checks a curve made of keys sorted by time, with a cubic between neighbours shaped by the slopes
 * stored in the keys. The factory curves come first, then hand-built keys, then faulty input and
 * editing. Most tests pass a curve and a list of time and value pairs to ExpectSamples, which
 * evaluates each one within a small tolerance. Outside the key range the curve holds its first or
 * last value.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    float time;
    float expected;
};

// The trace carries the time, so a failure inside this helper still shows which sample of the
// calling test was wrong.
void ExpectSamples(const Curve& curve, std::initializer_list<Sample> samples) {
    for (const auto& s : samples) {
        SCOPED_TRACE(testing::Message() << "t = " << s.time);
        EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f);
    }
}

TEST(CurveTest, LinearIsAStraightLineClampedAtTheEnds) {
    ExpectSamples(Curve::Linear(0.0f, 0.0f, 2.0f, 10.0f),
                  {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.5f}, {1.5f, 7.5f}, {2.0f, 10.0f},
                   {3.0f, 10.0f}});
    // Both ends share time 1, so the span is zero. The curve must give 5 on either side rather
    // than divide by that span.
    ExpectSamples(Curve::Linear(1.0f, 5.0f, 1.0f, 5.0f), {{0.0f, 5.0f}, {2.0f, 5.0f}});
}

TEST(CurveTest, EaseInOutFollowsSmoothstep) {
    // Flat tangents: weight 3s^2 - 2s^3, 0.15625 at s = 0.25.
    ExpectSamples(Curve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f),
                  {{0.25f, 1.5625f}, {0.5f, 5.0f}, {0.75f, 8.4375f}, {1.0f, 10.0f}});
    // A falling curve that does not start at 0: t = 2.5 is s = 0.5 / 2 = 0.25, and 10 - 10 *
    // 0.15625 = 8.4375.
    ExpectSamples(Curve::EaseInOut(2.0f, 10.0f, 4.0f, 0.0f), {{2.5f, 8.4375f}, {3.0f, 5.0f}});
}

TEST(CurveTest, ConstantHoldsItsValue) {
    ExpectSamples(Curve::Constant(0.0f, 1.0f, 3.0f), {{-5.0f, 3.0f}, {0.3f, 3.0f}, {9.0f, 3.0f}});
}

// A key lists time, value, incoming slope and outgoing slope. Slopes are per unit of time, so the
// cubic has to multiply them by the length of the segment. The sample at t = 4 shows that the last
// key's slope of -3 is not followed past the end.
TEST(CurveTest, HermiteSegmentsUseTheTangentsScaledByTheSpan) {
    // (0, 0) leaving with slope 2, (2, 4) arriving flat, then (3, 1) with slope -3 both sides.
    const Curve curve(
        {{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 4.0f, 0.0f, 0.0f}, {3.0f, 1.0f, -3.0f, -3.0f}});
    // First segment, span 2: s = 0.25 gives 0.140625 * 2 * 2 + 0.15625 * 4 = 1.1875;
    // s = 0.5 gives 0.125 * 4 + 0.5 * 4 = 2.5.
    // Second segment, span 1, s = 0.5: 0.5 * 4 + 0.5 * 1 - 0.125 * -3 = 2.875.
    ExpectSamples(curve, {{0.0f, 0.0f},
                          {0.5f, 1.1875f},
                          {1.0f, 2.5f},
                          {2.0f, 4.0f},
                          {2.5f, 2.875f},
                          {3.0f, 1.0f},
                          {4.0f, 1.0f}});
}

TEST(CurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite outgoing slope holds the value at 1 until the next key is reached, where it
    // jumps to 5. Fed into the cubic, infinity would give infinite or NaN results, so it needs its
    // own case.
    const Curve curve({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    ExpectSamples(curve, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}});
}

TEST(CurveTest, DegenerateCurves) {
    // A curve without keys evaluates to 0, and one with a single key is constant whatever its
    // slopes.
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
    ExpectSamples(Curve({{2.0f, 7.0f, 1.0f, 1.0f}}), {{0.0f, 7.0f}, {2.0f, 7.0f}, {5.0f, 7.0f}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a search by time could end anywhere. The result is pinned
    // to the first key's value.
    EXPECT_EQ(Curve::Linear(0.0f, 3.0f, 1.0f, 4.0f).Evaluate(nan), 3.0f);
}

TEST(CurveTest, KeysAreSortedAndUnique) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five keys go in out of order and three remain: the second key at t = 2 and the NaN key are
    // dropped. A NaN time has no place in a sorted order and would break the comparison a sort
    // relies on.
    const Curve curve({{2.0f, 20.0f, 0.0f, 0.0f},
                       {0.0f, 0.0f, 0.0f, 0.0f},
                       {2.0f, 99.0f, 0.0f, 0.0f},
                       {nan, 50.0f, 0.0f, 0.0f},
                       {1.0f, 10.0f, 0.0f, 0.0f}});
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_EQ(curve.keys()[2].value, 20.0f);  // the first key given at t = 2 wins
}

TEST(CurveTest, AddAndRemoveKeys) {
    Curve curve;
    // AddKey returns the index where the key landed, or -1 if it was refused. The key at t = 2
    // goes between the other two and takes index 1, which pushes t = 3 to index 2. A time already
    // in use and an infinite time are both refused, and the old value 20 stays.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 1);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 1);
    EXPECT_EQ(curve.AddKey(2.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::infinity(), 1.0f), -1);
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 20.0f);

    curve.RemoveKey(1);
    curve.RemoveKey(7);  // ignored
    // The length is what shows that the key is gone, because the curve passes through 20 at t = 2
    // with or without it.
    ASSERT_EQ(curve.length(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 20.0f);  // flat keys: halfway is the mean
}

}  // namespace
}  // namespace engine
