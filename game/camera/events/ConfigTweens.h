#pragma once
// Smooth changes of one camera configuration value: over `time` seconds the value moves from
// t0 to t1 along a smooth step, written into the configuration the change was made for.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/camera/config/Config.h"

namespace game {

class ITween {
public:
    virtual ~ITween() = default;
    // Writes the value at progress t (0..1).
    virtual void Interpolate(float t) = 0;

    engine::Ref<Config> config;
    std::string mode;
    std::string key;
    float time = 0.f;
    float timeout = 0.f;
};

template <class V>
class ValueTween : public ITween {
public:
    void Interpolate(float t) override;

    V t0{};
    V t1{};
};

template <>
void ValueTween<float>::Interpolate(float t);
template <>
void ValueTween<engine::Vec2>::Interpolate(float t);
template <>
void ValueTween<engine::Vec3>::Interpolate(float t);

using FloatTween = ValueTween<float>;
using Vector2Tween = ValueTween<engine::Vec2>;
using Vector3Tween = ValueTween<engine::Vec3>;

}  // namespace game
