#pragma once
// The status of a humanoid city NPC: beside what every NPC status has, whether the NPC can
// be thrown into a ragdoll, and for how long a dead NPC's ragdoll stays. Putting the ragdoll
// in the NPC's place is the population's own work; this base has no ragdoll to give.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/population/BaseStatusNPC.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HumanoidStatusNPC : public BaseStatusNPC {
public:
    // The NPC can become a ragdoll (explosions and the rope pull leave one that cannot alone).
    bool Ragdollable = false;
    // Seconds a dead NPC's ragdoll stays before it goes back to the pool.
    float RagdollDestroyTime = 0.f;
    // The water surface a thrown-out driver fell towards, 1.6 below the vehicle's reading.
    float LastWaterHeight = 0.f;

    // Replaces the living NPC by a ragdoll with the health left and gives it (null: none);
    // `canWakeUp` lets it stand up again.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initedRagdoll);
    // The same, then the ragdoll's hips are pushed by `forceVector` as an impulse.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector);
    // The hips of the NPC's current ragdoll, or null.
    virtual engine::Transform* GetRagdollHips() const;

    template <class V>
    static void DescribeFields(V& v) {
        BaseStatusNPC::DescribeFields(v);
        v.Field("Ragdollable", &HumanoidStatusNPC::Ragdollable);
        v.Field("RagdollDestroyTime", &HumanoidStatusNPC::RagdollDestroyTime);
    }
};

}  // namespace game
