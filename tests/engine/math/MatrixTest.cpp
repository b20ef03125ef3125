/*
 * Checks 4 x 4 transforms: building them from position, rotation and scale, applying them to
 * points and directions, inverting them, taking them apart and chaining them. Matrices act on
 * column vectors, so the rightmost factor applies first, and elements are indexed by column and
 * then row. Results are compared within a tolerance because rotations bring in rounding.
 */
#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace engine {
namespace {

using test::SameRotation;
using test::VecNear;
namespace V = Vector;
namespace Q = Quaternion;

// The tolerance is absolute and applies to each element, so it suits matrices whose entries are of
// modest size, like the ones here.
bool MatricesNear(const Mat4& a, const Mat4& b, float tolerance = 1e-4f) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::fabs(a[c][r] - b[c][r]) > tolerance) return false;
        }
    }
    return true;
}

TEST(MatrixTest, TrsScalesThenRotatesThenTranslates) {
    const Mat4 m = Matrix::TRS({1.0f, 2.0f, 3.0f}, Q::Euler(0.0f, 90.0f, 0.0f), {2.0f, 1.0f, 1.0f});
    // (1,0,0) -> scaled (2,0,0) -> yawed to (0,0,-2) -> moved to (1,2,1).
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(m, V::Right), {1.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint(m, V::Right), {1.0f, 2.0f, 1.0f}));
    // Forward has scale 1, yaws to (1, 0, 0) and moves to (2, 2, 3). It shows that the x scale of
    // 2 acts before the rotation: applied afterwards, it would have doubled this x.
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(m, V::Forward), {2.0f, 2.0f, 3.0f}));
    // A direction is scaled and rotated but not moved, so the result lacks the (1, 2, 3) offset
    // that the point received.
    EXPECT_TRUE(VecNear(Matrix::MultiplyVector(m, V::Right), {0.0f, 0.0f, -2.0f}));
    EXPECT_TRUE(VecNear(Matrix::GetPosition(m), {1.0f, 2.0f, 3.0f}));
}

TEST(MatrixTest, InverseUndoesTheTransform) {
    const Mat4 m =
        Matrix::TRS({1.0f, -2.0f, 5.0f}, Q::Euler(10.0f, 20.0f, 30.0f), {2.0f, 3.0f, 0.5f});
    const Mat4 inv = Matrix::Inverse(m);
    EXPECT_TRUE(MatricesNear(m * inv, Matrix::Identity));
    const Vec3 p{4.0f, 5.0f, 6.0f};
    // The looser tolerance leaves room for the rounding of two transforms and an inverse.
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(inv, Matrix::MultiplyPoint3x4(m, p)), p, 1e-4f));

    // A zero scale cannot be undone: zeros rather than infinities.
    const Mat4 flat = Matrix::Scale({1.0f, 0.0f, 1.0f});
    // Mat4{0.0f} puts 0 on the diagonal as well as elsewhere, so the expected result is the
    // all-zero matrix.
    EXPECT_TRUE(MatricesNear(Matrix::Inverse(flat), Mat4{0.0f}));
}

TEST(MatrixTest, MultiplyPointDividesByW) {
    Mat4 m{1.0f};
    // Column 2, row 3 feeds the input's z into w, and clearing the last diagonal element removes
    // the usual constant 1.
    m[2][3] = 1.0f;  // w takes z
    m[3][3] = 0.0f;
    // With z = 2, w is 2, so (2, 4, 2) becomes (1, 2, 1). The 3x4 form ignores the last row and
    // leaves the point as it is. With z = 0, w is 0 and the division is skipped, which avoids
    // infinities.
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint(m, {2.0f, 4.0f, 2.0f}), {1.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint3x4(m, {2.0f, 4.0f, 2.0f}), {2.0f, 4.0f, 2.0f}));
    EXPECT_TRUE(VecNear(Matrix::MultiplyPoint(m, {2.0f, 4.0f, 0.0f}), {2.0f, 4.0f, 0.0f}));
}

TEST(MatrixTest, DecompositionRebuildsTheMatrix) {
    struct Case {
        Vec3 position, euler, scale;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {1.0f, 1.0f, 1.0f}},
        {{-4.0f, 0.0f, 9.0f}, {0.0f, 135.0f, 0.0f}, {2.0f, 3.0f, 4.0f}},
        {{0.0f, 0.0f, 0.0f}, {45.0f, 0.0f, 60.0f}, {-1.0f, 1.0f, 1.0f}},
        {{0.0f, 1.0f, 0.0f}, {5.0f, 80.0f, -20.0f}, {1.0f, -2.0f, 1.0f}},
        {{7.0f, 1.0f, 0.0f}, {-30.0f, 200.0f, 0.0f}, {0.5f, 1.0f, -3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + test::Text(c.scale) + " euler " + test::Text(c.euler));
        const Mat4 m = Matrix::TRS(c.position, Q::Euler(c.euler), c.scale);
        const Vec3 position = Matrix::GetPosition(m);
        const Quat rotation = Matrix::GetRotation(m);
        const Vec3 scale = Matrix::GetLossyScale(m);
        EXPECT_TRUE(VecNear(position, c.position));
        // Holds for every row, mirrored ones included: whatever rotation and scale are read back,
        // together they must rebuild the same matrix.
        EXPECT_TRUE(MatricesNear(Matrix::TRS(position, rotation, scale), m));
        // A mirrored matrix can be split in more than one way: scale (-1, 1, 1) equals scale (1,
        // -1, 1) followed by a half turn about z. The original parts are therefore expected back
        // only when the whole scale is positive.
        if (c.scale.x > 0.0f && c.scale.y > 0.0f && c.scale.z > 0.0f) {
            EXPECT_TRUE(SameRotation(rotation, Q::Euler(c.euler)));
            EXPECT_TRUE(VecNear(scale, c.scale));
        }
    }
}

TEST(MatrixTest, ParentTimesChildPlacesTheChildInTheWorld) {
    const Mat4 parent =
        Matrix::TRS({10.0f, 0.0f, 0.0f}, Q::Euler(0.0f, 90.0f, 0.0f), V::One * 2.0f);
    const Mat4 child = Matrix::TRS({0.0f, 0.0f, 1.0f}, Q::Identity, V::One);
    // The child's offset (0, 0, 1) is doubled to (0, 0, 2), yawed to (2, 0, 0) and then moved by
    // the parent's 10, which gives x = 12. Swapping the factors would place the parent inside the
    // child's space.
    const Mat4 world = parent * child;
    // One unit ahead of a parent facing Right at double scale.
    EXPECT_TRUE(VecNear(Matrix::GetPosition(world), {12.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(SameRotation(Matrix::GetRotation(world), Q::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(VecNear(Matrix::GetLossyScale(world), V::One * 2.0f));
}

}  // namespace
}  // namespace engine
