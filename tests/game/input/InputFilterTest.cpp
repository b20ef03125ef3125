/*
 * Tests the filter that smooths stick and position samples with a weighted mean. Samples are kept
 * newest first; the newest weighs 1 and each older one is multiplied once more by the coefficient,
 * while the oldest slot is stored but left out. AddSample computes the value that GetValue
 * returns, so a change made by Reset shows only after the next sample.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/input/InputFilter.h"

using game::InputFilter;
using game::PositionFilter;

namespace {

TEST(InputFilterTest, AStickAtFullRightAfterRestRisesByTheWeights) {
    InputFilter filter(10, 0.6f);
    filter.AddSample({1, 0});
    // Nine of the ten slots are weighed, with 1, 0.6, 0.36 and so on down to 0.6^8, which sum to
    // about 2.4748. One full sample over eight at rest gives 1 / 2.4748 = 0.40407.
    EXPECT_NEAR(filter.GetValue().x, 0.40407f, 1e-5f);
    EXPECT_EQ(filter.GetValue().y, 0.f);
    // The newest sample first; the oldest slot still holds a sample but is not weighed.
    EXPECT_EQ(filter.GetSamples()[0], engine::Vec2(1, 0));
    EXPECT_EQ(filter.GetSamples()[1], engine::Vec2(0, 0));
}

TEST(InputFilterTest, AReleasedStickDecaysToExactlyZeroAfterNineSamples) {
    InputFilter filter(10, 0.6f);
    // Twenty samples overfill the ten slots, so no rest value from the beginning remains.
    for (int i = 0; i < 20; ++i) filter.AddSample({1, -1});
    float previous = filter.GetValue().x;
    EXPECT_NEAR(previous, 1.f, 1e-5f);
    for (int i = 1; i <= 9; ++i) {
        filter.AddSample({0, 0});
        if (i < 9) {
            EXPECT_GT(filter.GetValue().x, 0.f) << "after " << i << " samples at rest";
            EXPECT_LT(filter.GetValue().x, previous);
        }
        previous = filter.GetValue().x;
    }
    // An exact comparison is right here: after nine zeros each weighed slot is zero, so no small
    // remainder can stay.
    EXPECT_EQ(filter.GetValue(), engine::Vec2(0, 0));
    // The oldest slot keeps the last held sample, unweighed.
    EXPECT_EQ(filter.GetSamples()[9], engine::Vec2(1, -1));
}

TEST(InputFilterTest, WeightsFollowTheCoefficient) {
    struct Case {
        int samples;
        float coef;
        std::vector<float> feed;  // oldest first
        float expected;
    };
    // In the third case the oldest 9 is left out: 1 to 9 sum to 45, and 45 / 9 = 5, where weighing
    // all ten would give 5.4. In the fourth the weights are 1 and 0.5, so (2 + 2) / 1.5 is about
    // 2.667.
    const Case cases[] = {
        {2, 0.6f, {5, 7}, 7},               // two slots: only the newest sample
        {2, 0.0f, {5, 7}, 7},
        {10, 1.f, {9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5},  // plain mean of the newest nine
        {3, 0.5f, {0, 4, 2}, (2 + 0.5f * 4) / 1.5f},
        {4, 0.f, {1, 2, 3}, 3},             // coefficient 0: the newest sample alone
    };
    for (const Case& c : cases) {
        InputFilter filter(c.samples, c.coef);
        for (float f : c.feed) filter.AddSample({f, 0});
        EXPECT_NEAR(filter.GetValue().x, c.expected, 1e-5f) << c.samples << " samples, coefficient " << c.coef;
    }
}

TEST(InputFilterTest, ResetSetsTheSamplesButTheValueWaitsForTheNextSample) {
    PositionFilter filter(10, 1.f);
    filter.AddSample({9, 9, 9});
    const engine::Vec3 before = filter.GetValue();
    filter.Reset({3, 0, -3});
    EXPECT_EQ(filter.GetValue(), before);
    for (const engine::Vec3& s : filter.GetSamples()) EXPECT_EQ(s, engine::Vec3(3, 0, -3));
    // The samples are all equal after the reset, so one more of the same gives their exact mean.
    filter.AddSample({3, 0, -3});
    EXPECT_EQ(filter.GetValue(), engine::Vec3(3, 0, -3));
}

TEST(InputFilterTest, TooFewSamplesAreRefusedAndMadeWithTwo) {
    for (int n : {1, 0, -4}) {
        engine::LogCapture log;
        InputFilter filter(n, 0.5f);
        EXPECT_EQ(filter.NumSamples(), 2);
        EXPECT_EQ(filter.GetSamples().size(), 2u);
        EXPECT_TRUE(log.Contains("made with 2")) << n;
        filter.AddSample({4, 2});
        // With two slots only the newest is weighed, so a single sample passes through unchanged.
        EXPECT_EQ(filter.GetValue(), engine::Vec2(4, 2));
    }
}

TEST(InputFilterTest, WeightsThatCancelOutLeaveTheNewestSampleInsteadOfNaN) {
    // Two slots are weighed, with 1 and -1. Their sum is 0, so dividing by it would give no finite
    // value; the filter answers the newest sample instead.
    InputFilter filter(3, -1.f);
    filter.AddSample({1, 1});
    filter.AddSample({2, 2});
    EXPECT_EQ(filter.GetValue(), engine::Vec2(2, 2));
}

}  // namespace
