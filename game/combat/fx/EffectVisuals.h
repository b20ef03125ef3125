#pragma once
// The plain kinds of timed visuals: particle systems played while the visual runs, objects
// shown while it runs, and the combo visuals that add one-shot bursts and trails.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/fx/BaseFX.h"

namespace game {

// Plays its particle systems while it runs.
class BaseParticlesVFX : public BaseFX {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleEffects;

    // The base start, then the particles play.
    void StartEffect() override;
    // Inactive, then the particles stop.
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseFX::DescribeFields(v);
        v.Field("ParticleEffects", &BaseParticlesVFX::ParticleEffects);
    }
};

// Shows its objects while it runs.
class BaseGameObjectsVFX : public BaseFX {
public:
    std::vector<engine::Ref<engine::SceneObject>> GameObjects;

    // The objects are shown, then the base start.
    void StartEffect() override;
    // The objects are hidden, then the base stop.
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseFX::DescribeFields(v);
        v.Field("GameObjects", &BaseGameObjectsVFX::GameObjects);
    }
};

// A combo buff's look: its particles, and one particle from each one-shot system at the start.
class BaseComboVFX : public BaseParticlesVFX {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> OneshotParticles;

    void ActivateFX() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseParticlesVFX::DescribeFields(v);
        v.Field("OneshotParticles", &BaseComboVFX::OneshotParticles);
    }
};

// A combo look that also shows trails while it runs.
class TrailedComboVFX : public BaseComboVFX {
public:
    std::vector<engine::Ref<engine::TrailRenderer>> Trails;

    void ActivateFX() override;
    void DeactivateFX() override;

    template <class V>
    static void DescribeFields(V& v) {
        BaseComboVFX::DescribeFields(v);
        v.Field("Trails", &TrailedComboVFX::Trails);
    }
};

}  // namespace game
