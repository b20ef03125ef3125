#pragma once
// Camera bounces on a damped spring: the explosion push (with a shake), the stomp bounce and
// the landing dip. The spring values are authored on the effect manager's object; a spring
// kind made without them (no mass) plays with working defaults instead.

#include <cstdint>

#include "game/camera/effects/CameraEffect.h"
#include "game/camera/effects/Spring.h"

namespace game {

class SpringEffect : public CameraEffect {
public:
    // Used when a spring kind has no mass of its own.
    static constexpr float DefaultMass = 1.f;
    static constexpr float DefaultStrength = 100.f;
    static constexpr float DefaultDamping = 10.f;

    float Mass = 0.f;
    float Distance = 0.f;
    float Strength = 0.f;
    float Damping = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        CameraEffect::DescribeFields(v);
        v.Field("Mass", &SpringEffect::Mass);
        v.Field("Distance", &SpringEffect::Distance);
        v.Field("Strength", &SpringEffect::Strength);
        v.Field("Damping", &SpringEffect::Damping);
    }

protected:
    // Copies the spring values into `spring` (working defaults first when there is no mass).
    void SetupSpring(Spring& spring);
    // The kind's own defaults beyond mass, strength and damping.
    virtual void ApplyDefaults() {}
};

class ExplosionCFX : public SpringEffect {
public:
    static constexpr float DefaultDistance = 0.5f;

    engine::Vec3 position{0.f};
    float Size = 1.0f;
    float Speed = 10.0f;
    float size = 0.f;
    Spring posSpring;
    engine::Vec3 v0{0.f};
    engine::Vec3 diff{0.f};

    void OnPlay() override;
    void OnUpdate() override;

    template <class V>
    static void DescribeFields(V& v) {
        SpringEffect::DescribeFields(v);
        v.Field("position", &ExplosionCFX::position);
        v.Field("Size", &ExplosionCFX::Size);
        v.Field("Speed", &ExplosionCFX::Speed);
    }

protected:
    void ApplyDefaults() override;
};

class Stomp : public SpringEffect {
public:
    static constexpr float DefaultDistance = 0.5f;

    Spring spring;

    void OnPlay() override;
    void OnUpdate() override;

protected:
    void ApplyDefaults() override;
};

class Fall : public SpringEffect {
public:
    static constexpr float DefaultForce = 10.f;
    static constexpr int32_t DefaultForceFrames = 1;

    float Force = 0.f;
    int32_t ForceFrames = 0;
    float ImpactVelocity = 0.f;
    Spring spring;
    float frameCounter = 0.f;
    float DistanceMax = 0.f;

    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;

    template <class V>
    static void DescribeFields(V& v) {
        SpringEffect::DescribeFields(v);
        v.Field("Force", &Fall::Force);
        v.Field("ForceFrames", &Fall::ForceFrames);
        v.Field("ImpactVelocity", &Fall::ImpactVelocity);
    }

protected:
    void ApplyDefaults() override;
};

}  // namespace game
