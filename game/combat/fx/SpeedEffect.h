#pragma once
// Speed lines in front of the hero's camera: above velocityForEnableEffect the effect moves
// from minZPos towards maxZPos as the hero's body speeds up to velocityForMaxEffect, rolls at
// random and jitters each line along its depth every frame; below, it rests at minZPos.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class SpeedEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> lines;
    float minZPos = 0.f;
    float maxZPos = 0.f;
    float lineLocalZPos = 0.f;
    float deltaZ = 0.f;
    float deltaRot = 0.f;  // degrees
    float velocityForMaxEffect = 0.f;
    float velocityForEnableEffect = 0.f;

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("lines", &SpeedEffect::lines);
        v.Field("minZPos", &SpeedEffect::minZPos);
        v.Field("maxZPos", &SpeedEffect::maxZPos);
        v.Field("lineLocalZPos", &SpeedEffect::lineLocalZPos);
        v.Field("deltaZ", &SpeedEffect::deltaZ);
        v.Field("deltaRot", &SpeedEffect::deltaRot);
        v.Field("velocityForMaxEffect", &SpeedEffect::velocityForMaxEffect);
        v.Field("velocityForEnableEffect", &SpeedEffect::velocityForEnableEffect);
    }
};

// How far the effect has come, 0 to 1, at a speed: 0 at the enable speed, 1 at the maximum.
float SpeedEffectProgress(float speed, float enableSpeed, float maxSpeed);

}  // namespace game
