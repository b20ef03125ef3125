#pragma once
// The scene's explosion effect player: every explosion's sound and visual start here. A
// template visual is taken from the pool at the point and given back after
// PrefabDestructTime seconds of game time; without one the player moves to the point and
// plays its own particle systems.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class SceneObject;
}

namespace game {

class ExplosionSFX : public engine::Component {
public:
    // Seconds a visual copy stays in the world.
    float PrefabDestructTime = 3.f;
    // The template of the last emit.
    engine::Ref<engine::SceneObject> ExplosionPrefab;
    // The particle systems of the player's own object and its children, gathered at creation.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    // The player set by the latest creation hook, or null.
    static ExplosionSFX* Instance() { return instance.Live(); }

    // The kind's explosion sound at the point, then the visual.
    void Emit(const glm::vec3& position, engine::SceneObject* prefab);
    // `customSound` (when given) at `customVolume` instead of the kind's sound, then the visual.
    void Emit(const glm::vec3& position, engine::SceneObject* prefab, const engine::AudioClipHandle& customSound,
              float customVolume);

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PrefabDestructTime", &ExplosionSFX::PrefabDestructTime);
    }

private:
    static inline engine::Ref<ExplosionSFX> instance;
};

}  // namespace game
