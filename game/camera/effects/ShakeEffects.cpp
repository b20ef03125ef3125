/*
 * Each frame the shared noise, scaled by the faded Size, replaces the rotation offset of the frame
 * before; OnPlay starts again from a zero offset.
 */
#include "game/camera/effects/ShakeEffects.h"

#include "engine/core/ComponentType.h"
#include "game/camera/effects/SmoothRandom.h"

namespace game {

void ShakeEffect::OnPlay() { diff = engine::Vec3{0.f}; }

void ShakeEffect::OnUpdate() {
    size = Faded(Size);
    ApplyRotation(SmoothRandom::GetVector3(Speed) * size, diff);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::SprintShake, "SprintShake");
ENGINE_REGISTER_COMPONENT(game::Earthquake, "Earthquake");
