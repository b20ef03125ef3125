/*
 * Checks planes stored as a unit normal and an offset, where the signed distance of a point is its
 * dot product with the normal plus that offset. The tests go from construction through side and
 * projection queries to ray hits, and these depend on the sign convention fixed in the first
 * tests. Positive distances lie on the side the normal faces.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace engine {
namespace {

using test::VecNear;
namespace V = Vector;

TEST(PlaneTest, DistanceIsMinusTheOffsetAlongTheNormal) {
    // The normal is given with length 3 and must be normalised, or distances would come out three
    // times too large. The plane passes through height 2, so the offset is -2, and a point at
    // height 5 gives 5 - 2 = 3.
    const Plane p(V::Up * 3.0f, Vec3(7.0f, 2.0f, -1.0f));
    EXPECT_TRUE(VecNear(p.normal, V::Up));
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vec3(0.0f, 5.0f, 0.0f)), 3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vec3(0.0f, -1.0f, 9.0f)), -3.0f);
    EXPECT_TRUE(p.GetSide(Vec3(0.0f, 2.5f, 0.0f)));
    EXPECT_FALSE(p.GetSide(Vec3(0.0f, 1.5f, 0.0f)));
    EXPECT_TRUE(p.SameSide(Vec3(0.0f, 3.0f, 0.0f), Vec3(5.0f, 9.0f, 5.0f)));
    EXPECT_FALSE(p.SameSide(Vec3(0.0f, 3.0f, 0.0f), Vec3(5.0f, 1.0f, 5.0f)));
}

TEST(PlaneTest, ThreePointsFaceTheSideTheyRunClockwiseFrom) {
    // Seen from above: origin, ahead, right is a clockwise turn.
    const Plane p(V::Zero, V::Forward, V::Right);
    EXPECT_TRUE(VecNear(p.normal, V::Up));
    EXPECT_FLOAT_EQ(p.distance, 0.0f);

    // This order goes right and then ahead, a counter-clockwise turn from above, so the normal
    // points down. A point at height 1 is 3 below the plane and on the side it faces, hence +3
    // rather than -3.
    const Plane raised(Vec3(0.0f, 4.0f, 0.0f), Vec3(1.0f, 4.0f, 0.0f), Vec3(0.0f, 4.0f, 1.0f));
    EXPECT_TRUE(VecNear(raised.normal, V::Down));
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vec3(0.0f, 1.0f, 0.0f)), 3.0f);
}

TEST(PlaneTest, ClosestPointDropsOntoThePlane) {
    const Plane p(Vec3(1.0f, 1.0f, 0.0f), V::Zero);
    // The normal is (1, 1, 0) / sqrt(2) and the point is sqrt(2) away, so the step back is (1, 1,
    // 0), from (2, 0, 5) to (1, -1, 5). The next point already lies on the plane and must not
    // move.
    EXPECT_TRUE(VecNear(p.ClosestPointOnPlane(Vec3(2.0f, 0.0f, 5.0f)), {1.0f, -1.0f, 5.0f}));
    EXPECT_TRUE(VecNear(p.ClosestPointOnPlane(Vec3(1.0f, -1.0f, 3.0f)), {1.0f, -1.0f, 3.0f}));
    // Flipping negates normal and offset together: the plane stays where it is and the sign of
    // each distance changes.
    const Plane flipped = p.Flipped();
    EXPECT_TRUE(VecNear(flipped.normal, -p.normal));
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint(Vec3(2.0f, 0.0f, 0.0f)),
                    -p.GetDistanceToPoint(Vec3(2.0f, 0.0f, 0.0f)));
}

TEST(PlaneTest, RaycastHits) {
    const Plane ground(V::Up, V::Zero);
    const Plane raised(V::Up, Vec3(0.0f, 2.0f, 0.0f));
    struct Case {
        const char* name;
        Plane plane;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray must fall 5 at 45 degrees, so it travels 5 * sqrt(2). A plane behind the
    // origin is a miss but still reports the signed distance, here -5, while parallel rays report
    // 0. Starting on the plane is a miss too, so a hit needs a distance above 0.
    const Case cases[] = {
        {"straight down", ground, Ray({0.0f, 5.0f, 0.0f}, V::Down), true, 5.0f},
        {"slanted", ground, Ray({1.0f, 5.0f, 2.0f}, {0.0f, -1.0f, 1.0f}), true,
         5.0f * std::sqrt(2.0f)},
        {"from below", ground, Ray({0.0f, -3.0f, 0.0f}, V::Up), true, 3.0f},
        {"offset plane", raised, Ray({4.0f, 10.0f, 4.0f}, V::Down * 7.0f), true, 8.0f},
        {"behind", ground, Ray({0.0f, 5.0f, 0.0f}, V::Up), false, -5.0f},
        {"parallel", ground, Ray({0.0f, 5.0f, 0.0f}, V::Forward), false, 0.0f},
        {"parallel in plane", ground, Ray(V::Zero, V::Right), false, 0.0f},
        {"starts on plane", ground, Ray(V::Zero, V::Down), false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects 123, so the comparison below, which runs for misses as well, shows that
        // the output is written in both cases.
        float enter = 123.0f;
        EXPECT_EQ(c.plane.Raycast(c.ray, &enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        if (c.hit) {
            EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-4f);
        }
        // The output pointer may be null, and the answer must stay the same.
        EXPECT_EQ(c.plane.Raycast(c.ray, nullptr), c.hit);
    }
}

}  // namespace
}  // namespace engine
