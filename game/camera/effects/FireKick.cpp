#include "game/camera/effects/FireKick.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "game/camera/Interpolation.h"

namespace game {

void FireKick::OnPlay() {
    diff = 0.f;
    KickTime = std::min(std::max(KickTime, 0.f), std::max(Length, 0.f));
}

float FireKick::AngleAt(float t) const {
    if (t < KickTime) return Interpolation::LerpS2(0.f, KickAngle, t / KickTime);
    // A kick that takes the whole length has no way back: it ends at rest.
    const float back = Length - KickTime;
    const float progress = back > 0.f ? (t - KickTime) / back : 1.f;
    return Interpolation::LerpS(KickAngle, 0.f, progress);
}

void FireKick::OnUpdate() {
    kickTimeout = timeout - KickTime;
    engine::Vec3 applied{diff, 0.f, 0.f};
    ApplyRotation({-AngleAt(timeout), 0.f, 0.f}, applied);
    diff = applied.x;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FireKick, "FireKick");
