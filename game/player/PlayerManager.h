#pragma once
// Access to the current hero for the rest of the game: the hero's body, the ragdoll it falls
// into, and whether the hero can see someone. One per game scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HitEntity;
class Human;

class PlayerManager : public engine::Component {
public:
    // Obstacles for the sight-line test, and its default range.
    uint32_t PlayerSignlineMask = 0;
    float PlayerSignlineRadius = 50.f;

    // The registered manager, else the first one in the scene; null when there is none.
    static PlayerManager* Instance();

    // The current hero (the combat registry's), or null.
    Human* Player() const;
    // The ragdoll the hero falls into, made inactive from the hero's ragdoll template on
    // first use; null while the hero has none.
    engine::SceneObject* PlayerRagdoll();

    // Whether nothing on PlayerSignlineMask lies between the hero's aim point and the
    // target's, within min(distance, maxDistance) of the hero. Without a hero nothing is in
    // the way.
    bool OnPlayerSignline(const HitEntity* target, float maxDistance) const;
    bool OnPlayerSignline(const HitEntity* target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }
    // Whether nothing on PlayerSignlineMask lies on the line from the hero's position to the
    // target's. Without a hero nothing is in the way.
    bool OnPlayerSignline(const engine::Transform* target) const;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask);
        v.Field("PlayerSignlineRadius", &PlayerManager::PlayerSignlineRadius);
    }

private:
    static inline engine::Ref<PlayerManager> instance;
    engine::Ref<engine::SceneObject> playerRagdollInstance;
    // The hero whose template made the ragdoll instance.
    engine::Ref<Human> ragdollOwner;
};

}  // namespace game
