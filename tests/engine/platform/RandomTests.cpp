/*
 * Checks a seeded random generator in two ways: sequences must repeat exactly for equal seeds, and
 * draws must stay in range and spread evenly. DrawFrom mixes the kinds of draw into one record,
 * which the sequence tests compare as a whole. The range and spread tests use fixed seeds, so
 * their statistical limits give the same result on every run. One test draws from the shared
 * default generator, which it reseeds first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Length(glm::vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A record of draws whose defaulted == compares every float exactly; equal seeds must give equal
// values, not merely close ones.
struct Draws {
    std::vector<float> values;
    std::vector<int> ints;
    std::vector<glm::vec3> points;
    bool operator==(const Draws&) const = default;
};

// Interleaves the kinds of draw, so a kind that consumed a varying amount of the sequence would
// shift all that follow. It advances the caller's generator, so a second call continues the
// sequence.
Draws DrawFrom(RandomGenerator& random) {
    Draws d;
    for (int i = 0; i < 50; ++i) {
        d.values.push_back(random.Value());
        d.values.push_back(random.Range(-5.f, 5.f));
        // The int arguments select the overload that excludes its maximum; the line above uses the
        // float one.
        d.ints.push_back(random.Range(0, 1000));
        d.points.push_back(random.InsideUnitSphere());
        d.points.push_back(random.OnUnitSphere());
        glm::vec2 c = random.InsideUnitCircle();
        d.points.push_back({c.x, c.y, 0.f});
    }
    return d;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator other(1235);
    Draws first = DrawFrom(a);
    EXPECT_EQ(first, DrawFrom(b));
    EXPECT_NE(first, DrawFrom(other));

    a.SetSeed(1234);  // reseeding restarts the sequence
    EXPECT_EQ(first, DrawFrom(a));
}

TEST(RandomTest, DefaultGeneratorFollowsItsSeed) {
    Random::SetSeed(99);
    std::vector<float> fromDefault;
    for (int i = 0; i < 20; ++i) fromDefault.push_back(Random::Range(0.f, 10.f));
    RandomGenerator own(99);
    // The default generator must match a separate one with the same seed draw for draw.
    for (float v : fromDefault) EXPECT_EQ(v, own.Range(0.f, 10.f));
}

TEST(RandomTest, ClockSeededGeneratorsDiffer) {
    // Both are built back to back, so they must differ even if the clock has hardly moved between
    // them.
    RandomGenerator a;
    RandomGenerator b;
    EXPECT_NE(DrawFrom(a), DrawFrom(b));
}

TEST(RandomTest, IntRangeStaysInsideAndExcludesMax) {
    struct Case {
        int min, maxExclusive;
    };
    // The last two ranges are wider than an int can count: the full one spans 4294967295 values
    // and -1 to the maximum spans 2147483648, so computing the width in int would overflow.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-3, 3},
                          {10, 17},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                          {-1, std::numeric_limits<int>::max()}};
    RandomGenerator random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        // Widened before subtracting, for the same overflow. Only the narrow ranges, of 1, 2, 6
        // and 7 values, are small enough for 2000 draws to hit everything.
        if (int64_t(c.maxExclusive) - c.min <= 20) {
            EXPECT_EQ(seen.size(), size_t(c.maxExclusive - c.min));  // every value turns up
        }
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    RandomGenerator random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-1, -10), -1);
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
    RandomGenerator random(11);
    struct Case {
        float a, b;
    };
    // Covers reversed ends, equal ends and a very wide span. Unlike the int range, the upper end
    // is allowed as a result.
    const Case cases[] = {{0.f, 1.f}, {0.1f, 0.7f}, {-2.5f, 7.5f}, {3.f, 1.f}, {2.f, 2.f}, {-1e30f, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        for (int i = 0; i < 2000; ++i) {
            float v = random.Range(c.a, c.b);
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
        }
    }
}

TEST(RandomTest, ValueIsEvenlySpreadOverZeroToOne) {
    RandomGenerator random(5);
    constexpr int kDraws = 20000;
    int buckets[10] = {};
    for (int i = 0; i < kDraws; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        // Value may return exactly 1, which would give index 10; the cap puts it in the last
        // bucket.
        ++buckets[std::min(9, int(v * 10))];
    }
    // Expects 2000 per bucket, give or take 400.
    for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 50);
}

// Points must fill the ball and the disc evenly, not bunch at the centre: the share inside
// half the radius is 1/8 of the ball and 1/4 of the disc.
TEST(RandomTest, UnitShapesHoldTheirPointsEvenly) {
    RandomGenerator random(3);
    constexpr int kDraws = 20000;
    int ballInner = 0, discInner = 0;
    glm::vec3 sphereSum{0.f};
    for (int i = 0; i < kDraws; ++i) {
        glm::vec3 ball = random.InsideUnitSphere();
        glm::vec2 disc = random.InsideUnitCircle();
        glm::vec3 surface = random.OnUnitSphere();
        ASSERT_LE(Length(ball), 1.f);
        ASSERT_LE(Length(disc), 1.f);
        ASSERT_NEAR(Length(surface), 1.f, 1e-5f);
        // The comparison adds 1 or 0, so this counts the points in the inner half.
        ballInner += Length(ball) < 0.5f;
        discInner += Length(disc) < 0.5f;
        sphereSum += surface;
    }
    // A share of 0.125 with a tolerance of 0.01 means 2300 to 2700 of the 20000 points.
    EXPECT_NEAR(ballInner / float(kDraws), 0.125f, 0.01f);
    EXPECT_NEAR(discInner / float(kDraws), 0.25f, 0.015f);
    // Evenly spread directions cancel out: the mean of 20000 of them is typically about 0.007
    // long, well under the limit.
    EXPECT_LT(Length(sphereSum / float(kDraws)), 0.03f);  // no favoured direction
}

}  // namespace
}  // namespace engine
