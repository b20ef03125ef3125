#pragma once
// The trigger volume of one melee swing. Armed, it hits every damageable entity that enters
// it once per swing: never its holder, never a friend of his. A limb of a character stands for
// the character and a ragdoll's bone for its ragdoll. A hit effect from the pool shows at every
// contact and goes back once its particles are over.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/body/HitEntity.h"

namespace game {

class MeleeWeapon;

class MeleeDamageTrigger : public engine::Component {
public:
    // --- fields, in declaration order
    bool DebugLog = false;
    // The trigger collider; its own when unset.
    engine::Ref<engine::Collider> DamageTrigger;
    // Kept equal to the weapon's damage.
    float Damage = 0.f;
    engine::Ref<HitEntity> owner;
    engine::Ref<MeleeWeapon> parentWeapon;
    // Who was hit in this swing.
    std::vector<engine::Ref<HitEntity>> hitedObjectsList;
    // Template of the hit effect.
    engine::Ref<engine::Transform> HitParticle;
    // The last hit-effect copy.
    engine::Ref<engine::SceneObject> temp;

    // Its collider, the holder (the nearest damageable entity above it), the weapon.
    void Init(MeleeWeapon* weapon);
    // Arms or disarms the collider; arming starts an empty list of hits.
    void SetAttackStatus(bool status);

    void OnTriggerBegin(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &MeleeDamageTrigger::DebugLog);
        v.Field("DamageTrigger", &MeleeDamageTrigger::DamageTrigger);
        v.Field("Damage", &MeleeDamageTrigger::Damage);
        v.Field("HitParticle", &MeleeDamageTrigger::HitParticle);
    }

    // The entity a collider stands for: a limb's character, a ragdoll bone's ragdoll, else
    // its own entity (or none).
    static HitEntity* VictimOf(engine::Collider& other);
    // Seconds until the last particle of the effect's systems is over.
    static float ParticleLife(engine::SceneObject& effect);

private:
    bool AlreadyHit(const HitEntity* entity) const;
};

}  // namespace game
