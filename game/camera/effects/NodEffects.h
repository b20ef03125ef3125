#pragma once
// Nods of the camera: `Yes` swings the pitch, `No` the yaw, `Angle` degrees at `Speed`
// radians per second of play. Both hold the camera where it stood when they started and let
// it go smoothly during the fade-out.

#include "game/camera/effects/CameraEffect.h"

namespace game {

class NodEffect : public CameraEffect {
public:
    float Angle = 1.0f;
    float Speed = 10.0f;
    float diff = 0.f;
    float size = 0.f;
    engine::Vec3 origPos{0.f};
    engine::Vec3 currPos{0.f};

    void OnPlay() override;

    template <class V>
    static void DescribeFields(V& v) {
        CameraEffect::DescribeFields(v);
        v.Field("Angle", &NodEffect::Angle);
        v.Field("Speed", &NodEffect::Speed);
    }

protected:
    // Pins the position, then swings the pitch (world angles) or the yaw (local angles).
    void Nod(bool yawOnLocal);
};

class Yes : public NodEffect {
public:
    void OnUpdate() override { Nod(false); }
};

class No : public NodEffect {
public:
    void OnUpdate() override { Nod(true); }
};

}  // namespace game
