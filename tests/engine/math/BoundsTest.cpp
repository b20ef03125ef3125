/*
 * Checks boxes, rays and 2D rectangles against values worked out by hand. The box tests share the
 * constant kBox, whose low corner sits at the origin, so expected corners, distances and ray hits
 * can be read straight off its size. Tests that grow a box work on a local one, and kBox stays
 * fixed for the rest. Boxes count their faces as inside while rectangles leave out their far
 * edges, and separate tests pin down each rule. Where a test loops over a table, SCOPED_TRACE
 * names the failing row.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace engine {
namespace {

using test::VecNear;
namespace V = Vector;

// A 2 x 4 x 6 box centred on (1, 2, 3): min (0, 0, 0), max (2, 4, 6).
const Bounds kBox = Bounds::FromCenterSize({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});

// The extents are half the size, so a size of (2, 4, 6) gives (1, 2, 3) on either side of the
// centre. The last check builds the same box from its corners, so both factories must agree on
// centre and extents.
TEST(BoundsTest, CornersAndSize) {
    EXPECT_EQ(kBox.extents, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(kBox.size(), Vec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(kBox.min(), V::Zero);
    EXPECT_EQ(kBox.max(), Vec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(Bounds::FromMinMax(V::Zero, Vec3(2.0f, 4.0f, 6.0f)), kBox);
}

TEST(BoundsTest, EncapsulateAndExpandGrowTheBox) {
    Bounds b{V::Zero, V::Zero};
    // Each axis grows on its own: the expected min takes x = -1 from the second point and y = -1
    // from the first, so it is a corner that neither point occupies.
    b.Encapsulate(Vec3(2.0f, -1.0f, 0.0f));
    b.Encapsulate(Vec3(-1.0f, 3.0f, 1.0f));
    EXPECT_EQ(b.min(), Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(b.max(), Vec3(2.0f, 3.0f, 1.0f));
    b.Encapsulate(Vec3(0.5f, 0.5f, 0.5f));  // already inside
    EXPECT_EQ(b.max(), Vec3(2.0f, 3.0f, 1.0f));

    // The added box reaches past b only in z, so only min z moves. The gap between z = -2 and z =
    // 0 becomes part of the result, since one box has to span both.
    b.Encapsulate(Bounds::FromMinMax(Vec3(0.0f, 0.0f, -4.0f), Vec3(1.0f, 1.0f, -2.0f)));
    EXPECT_EQ(b.min(), Vec3(-1.0f, -1.0f, -4.0f));

    Bounds e = kBox;
    // The amount is added to the full size, not to each side: 2 turns (2, 4, 6) into (4, 6, 8),
    // and each face moves out by 1 around a fixed centre.
    e.Expand(2.0f);
    EXPECT_EQ(e.size(), Vec3(4.0f, 6.0f, 8.0f));
    EXPECT_EQ(e.center, kBox.center);
    // A negative amount shrinks the box. Here -6 takes the y size from 6 to exactly 0, which
    // leaves a flat box.
    e.Expand(Vec3(0.0f, -6.0f, 0.0f));
    EXPECT_EQ(e.size(), Vec3(4.0f, 0.0f, 8.0f));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeFaces) {
    EXPECT_TRUE(kBox.Contains(Vec3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(kBox.Contains(Vec3(2.0f, 4.0f, 6.0f)));
    EXPECT_FALSE(kBox.Contains(Vec3(2.01f, 1.0f, 1.0f)));
    EXPECT_FALSE(kBox.Contains(Vec3(1.0f, 1.0f, -0.01f)));

    // The two boxes share just the face at x = 2, which is enough to count as touching.
    EXPECT_TRUE(
        kBox.Intersects(Bounds::FromMinMax(Vec3(2.0f, 0.0f, 0.0f), Vec3(3.0f, 1.0f, 1.0f))));
    // This box swallows kBox whole, so none of its own corners lies in kBox. A test that looked
    // only for such corners would miss it.
    EXPECT_TRUE(kBox.Intersects(Bounds::FromMinMax(Vec3(-5.0f), Vec3(5.0f, 5.0f, 10.0f))));
    // One separated axis is enough to reject: a gap of 0.1 in x here, and of 1 in y in the next
    // check, although the other two axes overlap.
    EXPECT_FALSE(
        kBox.Intersects(Bounds::FromMinMax(Vec3(2.1f, 0.0f, 0.0f), Vec3(3.0f, 1.0f, 1.0f))));
    EXPECT_FALSE(
        kBox.Intersects(Bounds::FromMinMax(Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f, 6.0f, 1.0f))));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    struct Case {
        Vec3 point;
        Vec3 closest;
        float sqrDistance;
    };
    // Each expected point is the query clamped to the box axis by axis, and the squared distance
    // sums the squared overshoots. For (-1, 6, 3) these are 1, 2 and 0, so the sum is 1 + 4 = 5.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f},       // inside
        {{5.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 1.0f}, 9.0f},       // off a face
        {{-1.0f, 6.0f, 3.0f}, {0.0f, 4.0f, 3.0f}, 5.0f},      // off an edge
        {{3.0f, 5.0f, 8.0f}, {2.0f, 4.0f, 6.0f}, 6.0f},       // off a corner
        {{2.0f, 0.0f, 6.0f}, {2.0f, 0.0f, 6.0f}, 0.0f},       // on a corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.point));
        EXPECT_EQ(kBox.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(kBox.SqrDistance(c.point), c.sqrDistance);
    }
}

TEST(BoundsTest, IntersectRay) {
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // Distances are in world units along the normalised direction, so the diagonal ray travels
    // sqrt(3) to reach the origin corner. The two edge rows start 1 above the top and must drop
    // that far before x = 2, which is 3 units away. A slope of -0.3 drops 0.9 and misses. A slope
    // of -0.6 reaches the top after 1 / 0.6 in x, times the direction's length sqrt(1.36).
    const Case cases[] = {
        {"along x", Ray({-3.0f, 1.0f, 1.0f}, V::Right), true, 3.0f},
        {"along -z", Ray({1.0f, 2.0f, 10.0f}, V::Back), true, 4.0f},
        {"diagonal into corner", Ray({-1.0f, -1.0f, -1.0f}, V::One), true, std::sqrt(3.0f)},
        {"from inside", Ray({1.0f, 2.0f, 3.0f}, V::Up), true, 0.0f},
        {"grazing a face", Ray({-1.0f, 4.0f, 1.0f}, V::Right), true, 1.0f},
        {"parallel outside slab", Ray({-1.0f, 5.0f, 1.0f}, V::Right), false, 0.0f},
        {"passes just over an edge", Ray({-1.0f, 5.0f, 3.0f}, {1.0f, -0.3f, 0.0f}), false, 0.0f},
        {"dips just under the same edge", Ray({-1.0f, 5.0f, 3.0f}, {1.0f, -0.6f, 0.0f}), true,
         std::sqrt(1.36f) / 0.6f},
        {"box behind", Ray({-3.0f, 1.0f, 1.0f}, V::Left), false, 0.0f},
        {"pointing away from outside", Ray({5.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 0.0f}), false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects a negative distance, so a hit that left the output unwritten would fail
        // the comparison below.
        float distance = -1.0f;
        EXPECT_EQ(kBox.IntersectRay(c.ray, &distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
            // The reported point must lie on or in the box, with a little slack for rounding along
            // the ray.
            EXPECT_LE(kBox.SqrDistance(c.ray.GetPoint(distance)), 1e-8f);
        }
        // The distance output is optional, and leaving it out must not change the answer.
        EXPECT_EQ(kBox.IntersectRay(c.ray), c.hit);
    }
}

TEST(RayTest, DirectionIsNormalised) {
    // The direction has length 5 on purpose: once normalised, GetPoint(2) moves 2 units along z
    // rather than 10.
    const Ray r({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(r.direction, V::Forward);
    EXPECT_EQ(r.GetPoint(2.0f), Vec3(1.0f, 0.0f, 2.0f));
    // A zero direction has no length to divide by, so it stays zero instead of turning into NaN.
    EXPECT_EQ(Ray(V::One, V::Zero).direction, V::Zero);
}

TEST(RectTest, EdgesAndCentre) {
    // The four values are x, y, width and height, while MinMax takes two corners: 40 - 10 = 30
    // wide and 60 - 20 = 40 high.
    const Rect r{10.0f, 20.0f, 30.0f, 40.0f};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vec2(25.0f, 40.0f));
    EXPECT_EQ(r.min(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(r.max(), Vec2(40.0f, 60.0f));
    EXPECT_EQ(Rect::MinMax(10.0f, 20.0f, 40.0f, 60.0f), r);
}

TEST(RectTest, ContainsIsHalfOpen) {
    const Rect r{0.0f, 0.0f, 10.0f, 5.0f};
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The low edges belong to the rectangle and the high edges do not, so two rectangles laid side
    // by side never both claim a point on their common edge.
    const Case cases[] = {
        {{5.0f, 2.0f}, true},  {{0.0f, 0.0f}, true},    {{10.0f, 2.0f}, false},
        {{5.0f, 5.0f}, false}, {{-0.1f, 2.0f}, false}, {{9.99f, 4.99f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect r{0.0f, 0.0f, 10.0f, 10.0f};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Unlike the box test, a shared edge is not an overlap: the row at x = 10 begins exactly where
    // r ends.
    const Case cases[] = {
        {{5.0f, 5.0f, 10.0f, 10.0f}, true},
        {{2.0f, 2.0f, 1.0f, 1.0f}, true},     // inside
        {{-5.0f, -5.0f, 30.0f, 30.0f}, true}, // around
        {{10.0f, 0.0f, 5.0f, 5.0f}, false},   // touches an edge
        {{0.0f, -5.0f, 5.0f, 5.0f}, false},   // touches the bottom
        {{20.0f, 20.0f, 1.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << ", " << c.other.y);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // Swapping the operands must give the same answer, which also runs the inside and around
        // rows the other way round.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

}  // namespace
}  // namespace engine
