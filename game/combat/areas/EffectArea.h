#pragma once
// A trigger volume that, while active, keeps the list of colliders on its layers inside it.
// An area with a duration is activated by whoever leaves it behind (an area projectile) and
// switches off once the duration has passed; a permanent one (duration 0) is active exactly
// while its object is on. Its visual runs while the area is active. The city's stash gathers
// areas with the props, so an area far from the hero sleeps with its sector.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/combat/fx/BaseFX.h"
#include "game/player/body/HitEntity.h"

namespace game {

class EffectArea : public engine::Component {
public:
    // Areas whose duration is under this are permanent.
    static constexpr float PermanentDuration = 0.001f;

    bool DebugLog = false;
    // The volume; the area's own collider when unset.
    engine::Ref<engine::Collider> TriggerCollider;
    float EffectDuration = 0.f;
    uint32_t AffectedLayers = 0;
    engine::Ref<BaseFX> VisualEffects;
    std::vector<engine::Ref<engine::Collider>> affectedColliders;
    bool effectIsActive = false;
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    float activationTime = 0.f;
    engine::Ref<HitEntity> areaInitiator;

    bool IsActive() const { return effectIsActive; }

    // Makes the volume a trigger, switched off until activation; starts the visual with the
    // area's duration.
    void OnCreate() override;
    // A timed area's end.
    void OnPhysicsStep() override;
    // A permanent area follows its object.
    void OnEnable() override;
    void OnDisable() override;
    // Switches the trigger on and takes what already lies inside.
    virtual void Activate();
    virtual void Activate(HitEntity* initiator);
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    // The colliders on AffectedLayers inside a volume shaped like the sensor (a sphere of 1
    // around the area for shapes other than sphere, box and capsule).
    virtual std::vector<engine::Collider*> CheckTrigger(engine::Collider* sensorCollider);

    void SetIgnorable(std::vector<engine::Ref<engine::Collider>> colliders) { ignoreColliders = std::move(colliders); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &EffectArea::DebugLog);
        v.Field("TriggerCollider", &EffectArea::TriggerCollider);
        v.Field("EffectDuration", &EffectArea::EffectDuration);
        v.Field("AffectedLayers", &EffectArea::AffectedLayers);
        v.Field("VisualEffects", &EffectArea::VisualEffects);
    }

protected:
    static float Now();
    bool InAffectedLayers(const engine::Collider& collider) const;
    void AddCollider(engine::Collider& collider);
    void RemoveCollider(engine::Collider& collider);
};

}  // namespace game
