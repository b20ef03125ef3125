/*
 * Turns hits into health loss and, once the health is used up, into a single death. OnHit takes
 * off the blocked share, records the hit, changes the stat that HealthStat picks and calls OnDie
 * when nothing is left; Die enters the same path with a large hit, while OnHitCustom goes straight
 * to the health. The Dead flag gates both: a dead object ignores hits until Initialization or
 * Resurrect clears it, and these two also register the object with EntityManager again.
 */
#include "game/player/body/HitEntity.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/combat/sfx/BloodHitEffect.h"
#include "game/combat/EntityManager.h"
#include "game/combat/sfx/SparksHitEffect.h"
#include "game/missions/GameEventManager.h"

ENGINE_REGISTER_COMPONENT(game::HitEntity, "HitEntity");

namespace game {

HitEntity::HitEntity() {
    Health.Name = "Health";
    Health.Max = 100.f;
    Health.RegenPerSecond = 0.f;
}

void HitEntity::OnCreate() { Defence.Init(10); }

void HitEntity::OnDestroy() { EntityManager::Instance().Forget(*this); }

CharacterStat& HitEntity::HealthStat() {
    HitEntity* body = healthOwner.Get();
    return body ? body->Health : Health;
}

const CharacterStat& HitEntity::HealthStat() const {
    const HitEntity* body = healthOwner.Get();
    return body ? body->Health : Health;
}

void HitEntity::ShareHealthOf(HitEntity* body) {
    // A body that itself stands in for another lends the health it uses.
    while (body && body->healthOwner.Get()) body = body->healthOwner.Get();
    // Sharing with itself, directly or through a chain that ends here, empties the reference, so
    // HealthStat falls back to its own Health.
    healthOwner.Reset(body == this ? nullptr : body);
}

void HitEntity::Initialization(bool setUpHealth) {
    DiedEvent.Clear();
    Dead = false;
    // A shared health is its body's to fill.
    if (setUpHealth && !SharesHealth()) Health.Setup();
    EntityManager::Instance().Register(*this);
    LastDamageType = game::DamageType::Instant;
}

void HitEntity::Drowning(float waterHeight, float drowningDamageCounter) {
    (void)waterHeight;
    (void)drowningDamageCounter;
}

void HitEntity::Resurrect() {
    if (!Dead) return;
    // While the health is shared this refills the other body's stat, which Initialization leaves
    // alone.
    HealthStat().Setup();
    Dead = false;
    EntityManager::Instance().Register(*this);
    ResurrectedEvent();
}

void HitEntity::Die() { Die(nullptr); }

void HitEntity::Die(HitEntity* lastHitOwner) {
    // At 80 health the hit is 160; a defence of 0.25 still lets 120 through, so it kills unless
    // more than half is blocked.
    OnHit(game::DamageType::Instant, lastHitOwner, 2.f * HealthStat().Current, glm::vec3(0.f), glm::vec3(0.f), 0.f);
}

void HitEntity::OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                      const glm::vec3& hitVector, float defenceReduction) {
    if (Dead) return;
    const float defence = Defence.GetValue(damageType);
    // Defence is a share of the damage: 0.5 against a reduction of 0.2 blocks 0.3, so 100 damage
    // becomes 70. A reduction above the defence blocks nothing and adds no damage.
    const float blocked = defence > defenceReduction ? defence - defenceReduction : 0.f;
    // The record is written before the health changes because OnDie hands LastHitOwner to the
    // event bus.
    LastHitOwner.Reset(owner);
    LastHitVector = hitVector;
    const float finalDamage = damage - blocked * damage;
    LastDamage = finalDamage;
    LastDamageType = damageType;
    if (!Immortal) {
        CharacterStat& health = HealthStat();
        health.Change(-finalDamage);
        OnHitEvent(owner);
        // DamageEvent comes after this, so its listeners can already find the object dead.
        if (!(health.Current > 0.f)) OnDie();
        DamageEvent(finalDamage, owner);
    }
    SpecifficEffect(hitPos);
}

void HitEntity::OnHitCustom(float damage) {
    if (Dead || Immortal) return;
    CharacterStat& health = HealthStat();
    health.Change(-damage);
    if (!(health.Current > 0.f)) OnDie();
}

void HitEntity::SpecifficEffect(const glm::vec3& hitPos) {
    switch (HitEffect) {
        case HitEffectType::Blood:
            if (BloodHitEffect* effect = BloodHitEffect::Instance()) effect->Emit(hitPos);
            break;
        case HitEffectType::Sparks:
            if (SparksHitEffect* effect = SparksHitEffect::Instance()) effect->Emit(hitPos);
            break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (CharacterStat& health = HealthStat(); !Dead && health.Current < health.Max) health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() { OnDie(); }

void HitEntity::OnDie() {
    if (Dead) return;
    // Set before anyone is told, so a listener that leads back here returns at the check above.
    Dead = true;
    EntityManager::Instance().OnDeath(*this);
    DiedEvent();
    if (IEvent* bus = GameEventManager::EventOrLog())
        bus->NpcKilledEvent(GetTransform().Position(), Faction, this, LastHitOwner.Get());
}

glm::vec3 HitEntity::NPCShootVectorOffset() const {
    const engine::Transform& t = GetTransform();
    return t.Right() * NpcShootVectorOffset.x + t.Up() * NpcShootVectorOffset.y + t.Forward() * NpcShootVectorOffset.z;
}

}  // namespace game
