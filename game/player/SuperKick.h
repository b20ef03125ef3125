#pragma once
// The hero's super kick. A trigger in front of the hero remembers the first thing that
// touches it; while that thing stays within MaxKickDistance, the hero stands on the ground out
// of water with enough stamina and is not busy, the on-screen kick button shows. Pressing it
// plays the kick and, TimeOffsetForAnimation later, lands the hit: people fall into their
// ragdolls and are hurt, NPCs turn on the hero, ragdolls are thrown, cars lose their brakes
// and are shoved, motorcycle riders fall off and loose props turn physical and fly. While a
// kick runs, nobody gets into a vehicle.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/population/ForceMultipliers.h"

namespace engine {
class Body;
}

namespace game {

class AnimationController;
class Player;

class SuperKick : public engine::Component {
public:
    // The virtual button that kicks, and how far the remembered target may be.
    static constexpr const char* SuperKickAxisName = "SuperKick";
    static constexpr float MaxKickDistance = 5.f;
    // Seconds the button stays unavailable after a kick.
    static constexpr float KickCooldown = 3.f;

    // A kick is running: vehicle entry is refused meanwhile.
    static inline bool isInKickState = false;

    engine::Ref<engine::SceneObject> SuperKickButton;
    engine::Ref<engine::Body> MainRigidbody;  // not read
    uint32_t GroundLayerMask = 0;             // not read
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.f;
    float HorizontalPushForce = 700.f;
    float VerticalPushForce = 250.f;
    // The push is scaled by the pushed body's mass, so every body gets the same acceleration.
    bool IgnoreMass = true;
    int32_t staminaForKick = 50;
    ForceMultipliers multipliers;
    bool debug = false;  // not read

    // --- state
    engine::Ref<engine::SceneObject> lastTarget;
    glm::vec3 hitPosition{0.f};
    float distance = 0.f;
    // The multiplier of the last human or vehicle hit.
    float currentMultipler = 0.f;
    float kickTimer = 0.f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    engine::Ref<game::AnimationController> animationController;
    engine::Ref<game::Player> player;

    // Every condition of a kick holds.
    bool KickConditions() const;
    // Forgets the target, ends a running kick and hides the button.
    void Reset();
    // The hit, called by name TimeOffsetForAnimation after the press.
    void Kick();

    // The controller among the parents, the hero from the player manager.
    void OnStart() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    // Switched off (the hero knocked into his ragdoll, say), the pending hit is dropped: the
    // kick is over, vehicle entry open again.
    void OnDisable() override { isInKickState = false; }
    void OnPhysicsStep() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SuperKickButton", &SuperKick::SuperKickButton);
        v.Field("MainRigidbody", &SuperKick::MainRigidbody);
        v.Field("GroundLayerMask", &SuperKick::GroundLayerMask);
        v.Field("TimeOffsetForAnimation", &SuperKick::TimeOffsetForAnimation);
        v.Field("kickDamage", &SuperKick::kickDamage);
        v.Field("HorizontalPushForce", &SuperKick::HorizontalPushForce);
        v.Field("VerticalPushForce", &SuperKick::VerticalPushForce);
        v.Field("IgnoreMass", &SuperKick::IgnoreMass);
        v.Field("staminaForKick", &SuperKick::staminaForKick);
        v.Field("multipliers", &SuperKick::multipliers);
        v.Field("debug", &SuperKick::debug);
        v.Method("Kick", &SuperKick::Kick);
    }

private:
    // Force and torque of the kick on `body`; ends the kick.
    void Push(engine::Body& body, float multiplier);
    // The kicker: the hero's transform, else this object's.
    const engine::Transform& Kicker() const;
    void PlaySound(int32_t type) const;
    // The steps of the hit; each returns once its kind of target took the kick.
    void KickTarget(engine::SceneObject& target);
};

}  // namespace game
