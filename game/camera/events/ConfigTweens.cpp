/*
 * Gives each tweened value type its own Interpolate, which blends t0 and t1 and writes through
 * that type's setter, or does nothing once the configuration is gone.
 */
#include "game/camera/events/ConfigTweens.h"

#include "game/camera/Interpolation.h"

namespace game {

template <>
void ValueTween<float>::Interpolate(float t) {
    if (Config* c = config.Live()) c->SetFloat(mode, key, Interpolation::LerpS(t0, t1, t));
}

template <>
void ValueTween<engine::Vec2>::Interpolate(float t) {
    if (Config* c = config.Live()) c->SetVector2(mode, key, Interpolation::LerpS(t0, t1, t));
}

template <>
void ValueTween<engine::Vec3>::Interpolate(float t) {
    if (Config* c = config.Live()) c->SetVector3(mode, key, Interpolation::LerpS(t0, t1, t));
}

}  // namespace game
