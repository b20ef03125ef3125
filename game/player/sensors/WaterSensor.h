#pragma once
// Tells an object (a vehicle, or the base of the characters' sensors) whether it is in water:
// it counts the water triggers it overlaps and remembers the height of the surface of the last
// one entered.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/sensors/SurfaceStatePack.h"

namespace game {

class WaterSensor : public engine::Component {
public:
    // Height of the water surface before any water is seen.
    static constexpr float defaultSurfaceHeight = -1000.f;
    // The layer "Water", looked up by the first sensor created; -1 before.
    static inline int32_t WaterLayerNumber = -1;

    bool DebugLog = false;
    engine::Ref<engine::Collider> sensorCollider;
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int32_t waterTriggersCount = 0;
    engine::Ref<engine::Collider> lastEnteredTrigger;
    bool gameIsStarted = false;  // not read

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }

    // --- virtual operations, in slot order
    void OnCreate() override;
    void OnStart() override;
    virtual void Init();
    virtual void Reset();
    void OnPhysicsStep() override;
    virtual void CheckSurface();

    void OnEnable() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &WaterSensor::DebugLog);
        v.Field("sensorCollider", &WaterSensor::sensorCollider);
    }

protected:
    static bool IsWaterTrigger(const engine::Collider& other);
};

}  // namespace game
