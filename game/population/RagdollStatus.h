#pragma once
// The damageable status of a lying ragdoll. Its wake-up bridge gives it the health, defence
// and side of the body it stands for; while it is set up it counts as a living ragdoll in
// the combat registry.

#include "engine/core/Object.h"
#include "game/player/HitEntity.h"

namespace engine {
class SceneObject;
}

namespace game {

class RagdollWakeUper;

class RagdollStatus : public HitEntity {
public:
    // The bridge on the same object.
    engine::Ref<RagdollWakeUper> wakeUper;
    // The ragdoll's root object.
    engine::Ref<engine::SceneObject> rootObject;

    // Takes over the body's state and registers as a living ragdoll.
    void Init(float maxHp, float currentHp, const game::Defence& newDefence, engine::SceneObject* root,
              game::Faction newFaction);
    // Leaves the living ragdolls.
    void DeInit();
};

}  // namespace game
