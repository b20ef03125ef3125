#pragma once
// The look of an effect area: particle systems scaled to the area's radius. The radius follows
// a sample sphere collider (the growing area's trigger) when one is given, else it grows by
// itself at GrowPerSecond while it lies between MinRadius and MaxRadius.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/fx/BaseFX.h"

namespace game {

class AreaVFX : public BaseFX {
public:
    bool DebugLog_AreaVFX = false;
    std::vector<engine::Ref<engine::SceneObject>> GameObjects;
    // Scale per unit of radius on each axis; 0 keeps that axis at 1.
    glm::vec3 ScaleMultiplier{0.f};
    engine::Ref<engine::SphereCollider> SampleCollider;
    float MinRadius = 1.f;
    float MaxRadius = 1.f;
    float GrowPerSecond = 0.f;
    bool StartFromMin = false;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float defaultRadius = 0.f;
    float currRadius = 0.f;

    // Takes the first radius and the particle systems of GameObjects, applies the radius and
    // runs.
    void OnStart() override;
    // The automatic stop, then the radius follows the sample or grows.
    void OnPhysicsStep() override;
    // Back to the first radius.
    void ActivateFX() override;
    void DeactivateFX() override;
    void StopAndClearParticleSystems();
    // Scales every particle system to the radius.
    void ApplyRadius(float radius);

    template <class V>
    static void DescribeFields(V& v) {
        BaseFX::DescribeFields(v);
        v.Field("DebugLog_AreaVFX", &AreaVFX::DebugLog_AreaVFX);
        v.Field("GameObjects", &AreaVFX::GameObjects);
        v.Field("ScaleMultiplier", &AreaVFX::ScaleMultiplier);
        v.Field("SampleCollider", &AreaVFX::SampleCollider);
        v.Field("MinRadius", &AreaVFX::MinRadius);
        v.Field("MaxRadius", &AreaVFX::MaxRadius);
        v.Field("GrowPerSecond", &AreaVFX::GrowPerSecond);
        v.Field("StartFromMin", &AreaVFX::StartFromMin);
    }
};

// One step of the growth of an area's radius: while the radius lies in [min, max] it grows
// by perSecond x dt; once it has left the band it stays where it is (it is not clamped).
// Returns whether it grew.
bool GrowRadius(float& radius, float min, float max, float perSecond, float dt);

}  // namespace game
