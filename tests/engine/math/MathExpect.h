/*
 * Helpers for the math tests: text forms of vectors and quaternions, and predicates that return an
 * AssertionResult so that a failing EXPECT_TRUE prints both values. The functions are inline
 * because several test files include this header.
 */
#pragma once

// Tolerant comparisons for vectors and rotations in the math tests.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/Quaternion.h"

namespace engine::test {

inline std::string Text(const Vec3& v) {
    std::ostringstream os;
    os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return os.str();
}

// Prints w first, the same order in which the tests pass components to the Quat constructor.
inline std::string Text(const Quat& q) {
    std::ostringstream os;
    os << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
    return os.str();
}

inline ::testing::AssertionResult VecNear(const Vec3& actual, const Vec3& expected,
                                          float tolerance = 1e-5f) {
    const Vec3 d = actual - expected;
    // The tolerance applies to each axis separately, not to the length of the difference. A NaN
    // component makes its comparison false, so it is reported as a failure.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not within " << tolerance
                                         << " of " << Text(expected);
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected,
                                               float toleranceDegrees = 1e-2f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " differs from " << Text(expected)
                                         << " by " << angle << " degrees";
}

}  // namespace engine::test
