#pragma once
// Settings carried by particle effects for the effects code: an emitter to start on enable and
// the fade of an emitter. They hold data only.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class EmitOnEnable : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> emitter;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("emitter", &EmitOnEnable::emitter);
    }
};

class FadeOutParticles : public engine::Component {
public:
    float DelayBeforeFade = 0.f;
    float StartedFadeProgress = 1.f;
    engine::Ref<engine::ParticleSystem> emitter;
    float minEmission = 0.f;
    float maxEmission = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DelayBeforeFade", &FadeOutParticles::DelayBeforeFade);
        v.Field("StartedFadeProgress", &FadeOutParticles::StartedFadeProgress);
        v.Field("emitter", &FadeOutParticles::emitter);
        v.Field("minEmission", &FadeOutParticles::minEmission);
        v.Field("maxEmission", &FadeOutParticles::maxEmission);
    }
};

}  // namespace game
