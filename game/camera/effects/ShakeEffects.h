#pragma once
// Random rotation jitter of the camera: the sprint shake (looped while the hero sprints) and
// the earthquake. Both turn the camera by smooth noise of `Size` degrees on all three axes.

#include "game/camera/effects/CameraEffect.h"

namespace game {

class ShakeEffect : public CameraEffect {
public:
    float Size = 1.0f;
    float Speed = 10.0f;
    engine::Vec3 diff{0.f};
    float size = 0.f;

    void OnPlay() override;
    void OnUpdate() override;

    template <class V>
    static void DescribeFields(V& v) {
        CameraEffect::DescribeFields(v);
        v.Field("Size", &ShakeEffect::Size);
        v.Field("Speed", &ShakeEffect::Speed);
    }
};

class SprintShake : public ShakeEffect {};
class Earthquake : public ShakeEffect {};

}  // namespace game
