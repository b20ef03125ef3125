/*
 * Checks the flat geometry used for screen marks: whether a point is in a rectangle, where a
 * segment leaves it, and how a vector is set to a length. Cases sit on edges, corners and
 * near-zero lengths, where a changed comparison would show first. The zero vector doubles as the
 * answer for "no crossing" and for a vector too short to scale.
 */
#include <gtest/gtest.h>

#include "game/shell/marks/FastMath.h"

using engine::Rect;
using engine::Vec3;
using game::FastMath;

namespace {

// Starts at 0.1 and is 0.8 wide and high, so it spans 0.1 to 0.9 on both axes.
const Rect kView{0.1f, 0.1f, 0.8f, 0.8f};

void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(FastMath, PointInRectCountsItsEdgesAsInside) {
    struct Case {
        Vec3 p;
        bool inside;
    } cases[] = {{{0.5f, 0.5f, 0}, true},   {{0.1f, 0.5f, 0}, true},  {{0.9f, 0.5f, 0}, true},   {{0.5f, 0.1f, 0}, true},
                 {{0.5f, 0.9f, 0}, true},   {{0.9f, 0.9f, 0}, true},  {{0.0999f, 0.5f, 0}, false}, {{0.9001f, 0.5f, 0}, false},
                 {{0.5f, 0.0999f, 0}, false}, {{0.5f, 0.9001f, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(FastMath::PointInRect(c.p, kView), c.inside) << c.p.x << " " << c.p.y;
}

TEST(FastMath, ASegmentFromTheCentreLeavesTheRectangleOnTheSideItPoints) {
    const Vec3 centre{0.5f, 0.5f, 0};
    struct Case {
        Vec3 end, crossing;
    } cases[] = {{{1.5f, 0.5f, 0}, {0.9f, 0.5f, 0}},  {{-0.5f, 0.5f, 0}, {0.1f, 0.5f, 0}}, {{0.5f, 2.f, 0}, {0.5f, 0.9f, 0}},
                 {{0.5f, -3.f, 0}, {0.5f, 0.1f, 0}}, {{1.3f, 0.9f, 0}, {0.9f, 0.7f, 0}},
                 // Through a corner: the right edge is tried first.
                 {{1.3f, 1.3f, 0}, {0.9f, 0.9f, 0}}};
    // For the end (1.3, 0.9) the slope is 0.4 / 0.8 = 0.5, so at the right edge x = 0.9 the height
    // is 0.5 + 0.4 x 0.5 = 0.7.
    for (const Case& c : cases) ExpectNear(FastMath::LineIntersectionRect(centre, c.end, kView), c.crossing);
    // A segment that stays inside crosses nothing.
    ExpectNear(FastMath::LineIntersectionRect(centre, {0.6f, 0.6f, 0}, kView), {0, 0, 0});
}

TEST(FastMath, ParallelSegmentsNeverCrossAndLeaveTheZeroPoint) {
    // Starts away from zero, so the check below proves that a failed call overwrites the point.
    Vec3 point{7, 7, 7};
    EXPECT_FALSE(FastMath::Intersects({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, point));
    ExpectNear(point, {0, 0, 0});
    // Lying on one line is parallel too.
    EXPECT_FALSE(FastMath::Intersects({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, point));
    // Crossing lines whose segments stop short do not cross.
    EXPECT_FALSE(FastMath::Intersects({0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, point));
    ExpectNear(point, {0, 0, 0});
    // The lines cross at x = 1, y = 0, although their z differs. The result takes z = 5 from the
    // first segment.
    EXPECT_TRUE(FastMath::Intersects({0, 0, 5}, {2, 0, 5}, {1, -1, 0}, {1, 1, 0}, point));
    ExpectNear(point, {1, 0, 5});
}

TEST(FastMath, SetVectorLengthScalesButGivesZeroForATinyVector) {
    // Length 5 is stretched to 20, a factor of 4, giving (12, 16).
    ExpectNear(FastMath::SetVectorLength({3, 4, 0}, 20), {12, 16, 0});
    ExpectNear(FastMath::SetVectorLength({-0.2f, 0, 0}, 20), {-20, 0, 0});
    // About 0.000007 long, which counts as zero. The cut-off also keeps a true zero vector from
    // being divided by its own length.
    ExpectNear(FastMath::SetVectorLength({0.000005f, 0.000005f, 0}, 20), {0, 0, 0});
    ExpectNear(FastMath::SetVectorLength({0, 0, 0}, 20), {0, 0, 0});
}

}  // namespace
