/*
 * Measures how far the line between two fingers turned since the last frame and scales it into
 * RotateAngle; the first frame of a gesture has no earlier direction and gives zero.
 */
#include "game/input/touch/TouchRotate.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentType.h"

namespace game {

namespace {

// The difference of two angles in radians, wrapped into (-pi, pi].
float WrappedDifference(float angle, float previous) {
    constexpr float pi = std::numbers::pi_v<float>;
    // From 3.1 to -3.1 the raw difference is -6.2; one added turn makes it about 0.083, the short
    // way round.
    float d = angle - previous;
    while (d > pi) d -= 2 * pi;
    while (d <= -pi) d += 2 * pi;
    return d;
}

}  // namespace

void Rotate::ResetControl() {
    TwoFingerControl::ResetControl();
    RotateAngle = 0;
    hasLastVector = false;
}

void Rotate::OnTwoFingers(const SimTouch& first, const SimTouch& second) {
    const engine::Vec2 u = engine::Vector::Normalized(second.Position - first.Position);
    float change = 0;
    if (hasLastVector)
        change = WrappedDifference(std::atan2(u.y, u.x), std::atan2(lastVector.y, lastVector.x));
    RotateAngle = Sensitivity * change * 20.f;
    lastVector = u;
    hasLastVector = true;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Rotate, "Rotate");
