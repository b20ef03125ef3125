/*
 * Turns the claimed finger's offset from its start point into a stick axis from -1 to 1 in x and
 * y, zero when no finger is claimed.
 */
#include "game/input/touch/TouchStick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentType.h"

namespace game {

namespace {

// `d` turned toward screen-up by `fraction` of the angle between them, its length kept.
engine::Vec2 TurnTowardUp(engine::Vec2 d, float fraction) {
    const float angle = std::atan2(d.x, d.y);  // clockwise from up
    const float turned = angle * (1.f - fraction);
    const float length = engine::Vector::Magnitude(d);
    return {length * std::sin(turned), length * std::cos(turned)};
}

}  // namespace

void Stick::GameUpdate() {
    DetectTouches();
    input = engine::Vec2(0.f);
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch) return;
    if (touch->Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    engine::Vec2 d = touch->Position - touch->StartPosition;
    if (Sensitivity < 1) d = TurnTowardUp(d, 1.f - Sensitivity);
    const float range = CircleSize * 0.5f - HitSize * 0.5f;
    const float length = engine::Vector::Magnitude(d);
    // A HitSize at or above CircleSize leaves no travel to divide by, so input stays zero.
    if (range <= 0 || !(length > std::numeric_limits<float>::denorm_min())) return;
    // With the default sizes range is 64: an offset of 32 pixels gives 32 * 32 / 64 = 16, so the
    // axis reads 0.25. Each axis is clamped by itself, so a far diagonal can reach (1, 1).
    const engine::Vec2 v = d * length / range;
    input = {std::clamp(v.x, -range, range) / range, std::clamp(v.y, -range, range) / range};
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Stick, "Stick");
