/*
 * Stateless stick arithmetic: the caller keeps the climb value and the Tilt between steps and
 * passes them in again, so each result builds on the last one.
 */
#include "game/vehicles/helicopter/HelicopterFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace game::helicopter {

namespace {

float Towards(float value, float target, float fraction) { return value + (target - value) * std::clamp(fraction, 0.f, 1.f); }

}  // namespace

float VerticalControl(float verticalForce, float v, float dt, float height, const ClimbSettings& s) {
    float f = verticalForce;
    if (v == 0.f) {
        // With the stick at rest the climb loses the fraction dt of itself: 10 becomes 9.8 at a
        // step of 0.02.
        f = Towards(f, 0.f, dt);
    } else if (std::round(f * 10.f) == 0.f || (v > 0.f) == (f > 0.f)) {
        // Added per step without dt, so at full stick 0.2 a step reaches 20 after 100 steps. The
        // near-zero test lets a climb start from 0, where the signs would not match.
        f += s.VerticalMovementVelocity * v;
    } else {
        // Against the current climb the fade is faster: with a brake of 6 and a step of 0.02, 10
        // drops to 8.8.
        f = Towards(f, 0.f, dt * s.VerticalMovementBrakeForce);
    }
    f = std::clamp(f, -s.MaxVerticalVelocity, s.MaxVerticalVelocity);
    // Comes after the clamp so that the ceiling overrules the stick: at or above it the result is
    // full descent.
    if (height >= s.MaximumHelicopterY) f = -s.MaxVerticalVelocity;
    return f;
}

void TiltControl(Tilt& t, float x, float z, float dt, const TiltSettings& s) {
    t.xTiltAngle = std::clamp(t.xTiltAngle + s.TiltAngleSpeed * x, -s.MaxTiltAngle, s.MaxTiltAngle);
    t.zTiltAngle = std::clamp(t.zTiltAngle + s.TiltAngleSpeed * z, -s.MaxTiltAngle, s.MaxTiltAngle);
    t.zForce = std::clamp(t.zForce + x * s.SideMovementForce, -s.MaximumSideForce, s.MaximumSideForce);
    t.xForce = std::clamp(t.xForce - z * s.SideMovementForce, -s.MaximumSideForce, s.MaximumSideForce);
    const float fraction = std::clamp(dt, 0.f, 1.f);
    if (x == 0.f) {
        t.xTiltAngle = engine::Scalar::LerpAngle(t.xTiltAngle, 0.f, fraction);
        t.zForce = Towards(t.zForce, 0.f, fraction);
    }
    if (z == 0.f) {
        t.zTiltAngle = engine::Scalar::LerpAngle(t.zTiltAngle, 0.f, fraction);
        t.xForce = Towards(t.xForce, 0.f, fraction);
    }
}

void NeverBackwards(float& localForward) { localForward = std::abs(localForward); }

}  // namespace game::helicopter
