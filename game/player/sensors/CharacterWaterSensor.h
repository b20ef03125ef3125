#pragma once
// The water sensor of NPC bodies and ragdolls: four times a second it tells its entity whether
// it is deep enough under the water surface to drown, and shows the splash effect around a
// body that stands in water.

#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class HitEntity;

class CharacterWaterSensor : public WaterSensor {
public:
    static constexpr float slowUpdateTime = 0.25f;

    bool CWS_DebugLog = false;
    engine::Ref<engine::ParticleSystem> WaterEffect;
    // Depth below the water surface at which a body drowns.
    float DepthForDrowning = 1.6f;
    int32_t DrowningDamageMult = 1;  // not read here
    engine::Ref<HitEntity> currentHitEntity;

    void OnCreate() override;
    using WaterSensor::Init;
    void Init(HitEntity* hitEntity);
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        WaterSensor::DescribeFields(v);
        v.Field("CWS_DebugLog", &CharacterWaterSensor::CWS_DebugLog);
        v.Field("WaterEffect", &CharacterWaterSensor::WaterEffect);
        v.Field("DepthForDrowning", &CharacterWaterSensor::DepthForDrowning);
        v.Field("DrowningDamageMult", &CharacterWaterSensor::DrowningDamageMult);
    }

private:
    void SlowUpdate();

    std::optional<SlowUpdateProc> slowUpdateProc;
};

}  // namespace game
