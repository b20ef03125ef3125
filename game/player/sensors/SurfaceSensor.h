#pragma once
// The characters' surface sensor: on top of the water triggers it casts a short ray straight
// down every physics step and tells whether the character stands above ground, above water or
// in water, and the heights of the ground and of the water surface below it.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "game/player/sensors/WaterSensor.h"

namespace game {

class SurfaceSensor : public WaterSensor {
public:
    static constexpr int kMaxHits = 10;

    bool PSS_DebugLog = false;
    uint32_t SurfaceLayerMask = 0;
    glm::vec3 TransformPositionOffset{0.f};
    float CheckingRayLenght = 3.f;
    std::vector<engine::RaycastHit> surfaceRaycastHits;
    std::array<engine::RaycastHit, kMaxHits> currentHits{};
    float groundHeight = defaultSurfaceHeight;

    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }

    void OnCreate() override;
    void CheckSurface() override;

    template <class V>
    static void DescribeFields(V& v) {
        WaterSensor::DescribeFields(v);
        v.Field("PSS_DebugLog", &SurfaceSensor::PSS_DebugLog);
        v.Field("SurfaceLayerMask", &SurfaceSensor::SurfaceLayerMask);
        v.Field("TransformPositionOffset", &SurfaceSensor::TransformPositionOffset);
        v.Field("CheckingRayLenght", &SurfaceSensor::CheckingRayLenght);
    }
};

}  // namespace game
