#pragma once
// The damageable status of a city NPC, beside its BaseNPC host on the NPC's root. Issued from
// the pool alive and registered with the combat registry. Every hit makes the NPC shout an
// alarm to those around (which the registry spreads, and the host hears); a vehicle that runs
// into it hurts it, blaming the vehicle's driver; carried off faster than MinVelocityToFall it
// is knocked down (not in the first CheckSpeedTime seconds after it comes on); dead, it drops
// a pick-up one unit to its right and goes back to the pool.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/player/body/HitEntity.h"
#include "game/population/ActionType.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
struct Collision;
}

namespace game {

class BaseNPC;

class BaseStatusNPC : public HitEntity, public IInitable {
public:
    static constexpr float AlarmShoutRange = 20.f;
    // Metres a second (over the ground) past which the NPC falls.
    static constexpr float MinVelocityToFall = 8.f;
    // Seconds after coming on before the speed counts.
    static constexpr float CheckSpeedTime = 2.f;
    // At or below this share of his health the hero gets a health pack, not money.
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;
    // The least knock, after its factors, that hurts.
    static constexpr float CollisionDamageTreshold = 12.f;
    static constexpr float BigDynamicCollisionCounter = 1.8f;
    static constexpr float ForwardCollisionCounter = 2.f;
    static constexpr float ForwardCollisionCone = 0.2f;

    // The layer "BigDynamic", looked up by the first status created; -1 before.
    static inline int32_t bigDynamicLayerNumber = -1;

    // The host on the same object, found by the creation hook when not set.
    engine::Ref<game::BaseNPC> BaseNPC;
    bool canDropEnergy = false;
    // The object also carries a transformer (found on creation).
    bool isTransformer = false;
    std::optional<SlowUpdateProc> slowUpdateProc;  // 1 s, the speed check
    glm::vec3 lastPosition{0.f};
    float checkSpeedTimer = 0.f;

    // The knock of a collision for the NPC: the closing speed along the first contact's normal,
    // whichever way it points, 1.8 times for a body of the "BigDynamic" layer and twice again
    // when the other comes at the NPC's front; 0 without a contact.
    static float CollisionImpact(const engine::Collision& collision, const glm::vec3& forward);
    // The driver of a vehicle that ran into the NPC, or none.
    static HitEntity* FindCollisionDriver(const engine::Collision& collision);

    // --- in slot order
    // On issue from the pool: alive with full health and registered; on return: nothing.
    void Init() override;
    void DeInit() override;
    // Hands the alarm to the host.
    virtual void OnStatusAlarm(HitEntity* disturber);
    // A hard knock by something moving hurts (blaming a vehicle's driver) and then is handled
    // by the kind of NPC (a humanoid falls).
    void OnCollisionBegin(const engine::Collision& collision) override;
    // What a knock (or, with none, a throw) does beyond the damage; nothing here.
    virtual void OnCollisionSpecific(const engine::Collision* collision);
    // A health pack when the hero is down to a quarter of his health; else, in a transformers
    // game, energy from a transformer and nothing from anyone else; else money.
    virtual void DropPickup();

    // The alarm shout to the NPCs around, then the hit.
    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    // Once: the base death, the drop, and back to the pool.
    void OnDie() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

    // Once a second: carried off faster than MinVelocityToFall, the NPC falls.
    void VelocityCheck();

    // The NPC's temper from its model's links; Neutral when it has none.
    ActionType SmartActionType() const;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("BaseNPC", &BaseStatusNPC::BaseNPC);
        v.Field("canDropEnergy", &BaseStatusNPC::canDropEnergy);
    }

protected:
    // The object back to the pool (switched off when the pool did not issue it).
    void ReturnToPool();
};

}  // namespace game

// The status names the host and the host the status: each header completes the other.
#include "game/population/BaseNPC.h"
