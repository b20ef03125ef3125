#pragma once
// The recoil of a shot: the camera pitches up by `KickAngle` degrees over `KickTime` seconds
// and settles back over the rest of `Length`. It uses no fades.

#include "game/camera/effects/CameraEffect.h"

namespace game {

class FireKick : public CameraEffect {
public:
    float KickTime = 0.f;
    float KickAngle = 0.f;
    float diff = 0.f;
    float kickTimeout = 0.f;

    void OnPlay() override;
    void OnUpdate() override;
    // The kick angle at `t` seconds of play.
    float AngleAt(float t) const;

    template <class V>
    static void DescribeFields(V& v) {
        CameraEffect::DescribeFields(v);
        v.Field("KickTime", &FireKick::KickTime);
        v.Field("KickAngle", &FireKick::KickAngle);
    }
};

}  // namespace game
