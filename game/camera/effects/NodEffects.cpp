/*
 * Pins the camera to the position stored by OnPlay and swings one angle by a sine of the play
 * time, with the fade scaling the swing.
 */
#include "game/camera/effects/NodEffects.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/camera/Interpolation.h"

namespace game {

void NodEffect::OnPlay() {
    diff = 0.f;
    if (engine::Transform* t = CameraTransform()) origPos = t->Position();
}

void NodEffect::Nod(bool yawOnLocal) {
    engine::Transform* t = CameraTransform();
    if (!t) return;
    size = Faded(Angle);
    // During the fade-out the target slides from the stored position to wherever the camera has
    // been placed this frame, so letting go causes no jump.
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t->Position(), fadeOutNormalized)
                                              : origPos;
    const float swing = size * std::sin(timeout * Speed);
    Displace(currPos - t->Position());
    engine::Vec3 applied = yawOnLocal ? engine::Vec3{0.f, diff, 0.f} : engine::Vec3{diff, 0.f, 0.f};
    ApplyRotation(yawOnLocal ? engine::Vec3{0.f, swing, 0.f} : engine::Vec3{swing, 0.f, 0.f}, applied, yawOnLocal);
    diff = yawOnLocal ? applied.y : applied.x;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Yes, "Yes");
ENGINE_REGISTER_COMPONENT(game::No, "No");
