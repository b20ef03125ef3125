#pragma once
// The trigger volume of one melee swing. Armed, it hits every damageable entity that enters
// it once per swing: never its holder, never a friend of his. A hit effect shows at every
// contact.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/HitEntity.h"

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

private:
    bool AlreadyHit(const HitEntity* entity) const;
};

}  // namespace game
