#pragma once
// A growing area that hurts what stands in it: every TicPeriod seconds each damageable thing
// listed inside takes DamagePerTic from the area's initiator. A thing with several colliders
// inside is listed, and hurt, once; body parts count as the one they stand for; the dead drop
// off the list.

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/areas/EffectGrowingArea.h"
#include "game/player/body/DamageType.h"
#include "game/player/body/HitEntity.h"

namespace engine {
class SceneObject;
}

namespace game {

class DamageOverTimeArea : public EffectGrowingArea {
public:
    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.f;
    float DamagePerTic = 100.f;
    game::DamageType DamageType = game::DamageType::Instant;
    std::vector<engine::Ref<HitEntity>> affectedHitEntities;
    std::vector<engine::Ref<HitEntity>> ignoreHitEntities;
    float lastTicTime = 0.f;

    using EffectGrowingArea::Activate;
    // The growing area's activation, then the entities of every collider inside.
    void Activate() override;
    void Deactivate() override;
    void StartEffect() override {}
    // The growth, then the tick when its period has passed.
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    using EffectGrowingArea::SetIgnorable;
    void SetIgnorable(std::vector<engine::Ref<HitEntity>> entities) { ignoreHitEntities = std::move(entities); }

    template <class V>
    static void DescribeFields(V& v) {
        EffectGrowingArea::DescribeFields(v);
        v.Field("DebugLog_DoTArea", &DamageOverTimeArea::DebugLog_DoTArea);
        v.Field("TicPeriod", &DamageOverTimeArea::TicPeriod);
        v.Field("DamagePerTic", &DamageOverTimeArea::DamagePerTic);
        v.Field("DamageType", &DamageOverTimeArea::DamageType);
    }

private:
    // The entity a collider's object stands for: its body part's, else its own.
    static HitEntity* EntityOf(const engine::SceneObject& object);
    void AddEntity(HitEntity* entity);
    void RemoveEntity(HitEntity* entity);
    void Tic();
};

}  // namespace game
