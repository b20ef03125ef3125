/*
 * Pins down how a Defence keeps its list of multipliers per damage type: which entry answers a
 * read, which one a write changes, and how the limits bound what is stored. Make() builds the
 * objects under test, and the later tests combine whole objects through Set, Add, Sub and the
 * operators. Adding and subtracting change the limits before the values, so that order decides
 * what gets clamped.
 */
#include <gtest/gtest.h>

#include "game/player/body/Defence.h"

using game::DamageType;
using game::Defence;
using game::DefencePrimitive;

namespace {

// Fills the list directly instead of through SetValue, so duplicate types stay separate and
// nothing is clamped to the limits.
Defence Make(std::initializer_list<DefencePrimitive> primitives, float minLimit = 0.f, float maxLimit = 1.f) {
    Defence d;
    d.MinLimit = minLimit;
    d.MaxLimit = maxLimit;
    d.defencePrimitives = primitives;
    return d;
}

TEST(Defence, EmptyListReadsZeroForEveryType) {
    Defence d;
    for (DamageType t : {DamageType::Instant, DamageType::Bullet, DamageType::Energy}) EXPECT_EQ(d.GetValue(t), 0.f);
}

TEST(Defence, ReadsTheLastPrimitiveOfATypeAndWritesTheFirst) {
    Defence d = Make({{DamageType::Bullet, 0.2f}, {DamageType::Explosion, 0.5f}, {DamageType::Bullet, 0.6f}});
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_EQ(d.GetValue(DamageType::Energy), 0.f);

    // With duplicates, a write can be invisible to a read: 0.9 lands in entry 0, nothing is
    // appended, and entry 2 keeps its 0.6.
    d.SetValue(DamageType::Bullet, 0.9f);
    ASSERT_EQ(d.defencePrimitives.size(), 3u);
    EXPECT_FLOAT_EQ(d.defencePrimitives[0].DefenceMultiplier, 0.9f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.6f);  // the last one still answers
}

TEST(Defence, SetValueOfAnUnlistedTypeAppends) {
    Defence d = Make({{DamageType::Bullet, 0.2f}});
    d.SetValue(DamageType::Energy, 0.4f);
    ASSERT_EQ(d.defencePrimitives.size(), 2u);
    EXPECT_EQ(d.defencePrimitives[1].DamageType, DamageType::Energy);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.4f);
}

TEST(Defence, SetValueClampsIntoTheLimits) {
    struct Case {
        float minLimit, maxLimit, written, stored;
    };
    // The first three rows fall below, above and inside [0, 1]. A minimum of -1 lets -0.5 through
    // but raises -3 to -1, and a value equal to the maximum is kept.
    const Case cases[] = {
        {0.f, 1.f, -0.5f, 0.f}, {0.f, 1.f, 1.5f, 1.f},   {0.f, 1.f, 0.3f, 0.3f},
        {-1.f, 1.f, -0.5f, -0.5f}, {-1.f, 1.f, -3.f, -1.f}, {0.2f, 0.8f, 0.8f, 0.8f},
    };
    for (const Case& c : cases) {
        // The list starts empty, so these writes append, which shows that a new entry is clamped
        // too.
        Defence d = Make({}, c.minLimit, c.maxLimit);
        d.SetValue(DamageType::Bullet, c.written);
        EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), c.stored)
            << "limits [" << c.minLimit << ", " << c.maxLimit << "], written " << c.written;
    }
}

TEST(Defence, SetCopiesLimitsAndPrimitivesThroughSetValue) {
    const Defence source = Make({{DamageType::Bullet, 0.2f}, {DamageType::Bullet, 0.7f}}, -0.5f, 2.f);
    Defence d = Make({{DamageType::Energy, 0.3f}});
    // Bullet is not listed in d, so 0.2 is appended and 0.7 then overwrites that same entry.
    d.Set(source);
    EXPECT_EQ(d.MinLimit, -0.5f);
    EXPECT_EQ(d.MaxLimit, 2.f);
    // The two bullet primitives collapse into one holding the later value; energy stays.
    ASSERT_EQ(d.defencePrimitives.size(), 2u);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.7f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.3f);
}

TEST(Defence, AddAndSubMoveLimitsFirstThenValues) {
    Defence d = Make({{DamageType::Bullet, 0.6f}});
    // The maximum grows first, 1 + 0.5 = 1.5, so 0.6 + 0.6 = 1.2 fits; against the old maximum it
    // would have been cut to 1. Energy is not listed in d, so it counts as 0 before 0.25 is added.
    d.Add(Make({{DamageType::Bullet, 0.6f}, {DamageType::Energy, 0.25f}}, 0.f, 0.5f));
    EXPECT_EQ(d.MaxLimit, 1.5f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.2f);  // within the raised maximum
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.25f);

    d.Sub(Make({{DamageType::Bullet, 0.1f}}, 0.f, 0.5f));
    EXPECT_EQ(d.MaxLimit, 1.f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.f);  // 1.1 clamped to the lowered maximum
}

TEST(Defence, OperatorsMakeNewDefencesAndLeaveTheOperands) {
    const Defence a = Make({{DamageType::Bullet, 0.4f}});
    const Defence b = Make({{DamageType::Bullet, 0.3f}, {DamageType::Explosion, 0.2f}});

    const Defence sum = a + b;
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 0.7f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Explosion), 0.2f);
    EXPECT_EQ(sum.MaxLimit, 2.f);

    // Subtraction takes the limits away too: b's own [0, 1] leaves [0, 0].
    EXPECT_EQ((a - b).GetValue(DamageType::Bullet), 0.f);
    // Zero limits on the right-hand side leave the result at [0, 1], so the subtracted values can
    // be seen.
    const Defence difference = a - Make({{DamageType::Bullet, 0.3f}, {DamageType::Explosion, 0.2f}}, 0.f, 0.f);
    EXPECT_FLOAT_EQ(difference.GetValue(DamageType::Bullet), 0.1f);
    EXPECT_EQ(difference.GetValue(DamageType::Explosion), 0.f);  // -0.2 clamped to the minimum 0

    const Defence scaled = a * 3.f;
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::Bullet), 1.f);  // 1.2 clamped by the copied maximum
    const Defence halved = b * 0.5f;
    EXPECT_FLOAT_EQ(halved.GetValue(DamageType::Bullet), 0.15f);
    EXPECT_FLOAT_EQ(halved.GetValue(DamageType::Explosion), 0.1f);

    EXPECT_FLOAT_EQ(a.GetValue(DamageType::Bullet), 0.4f);
    EXPECT_EQ(a.MaxLimit, 1.f);
    EXPECT_EQ(b.defencePrimitives.size(), 2u);
}

TEST(Defence, AddingItselfDoublesEveryValue) {
    Defence d = Make({{DamageType::Bullet, 0.2f}, {DamageType::Energy, 0.3f}});
    // The source is also the target. Both types are already listed, so the writes change entries
    // in place, and the maximum doubles to 2.
    d.Add(d);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.4f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.6f);
}

}  // namespace
