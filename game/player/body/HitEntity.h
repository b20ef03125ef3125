#pragma once
// Base of everything that takes damage: the hero, NPC bodies and statuses, drivers, ragdolls
// and vehicles. It holds the object's faction, health and per-type defence and the record of
// the last hit; every hit arrives through OnHit, and a death runs through OnDie, which tells
// the combat registry, the object's own listeners and the game-event bus, in that order.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/player/body/DamageType.h"
#include "game/player/body/Defence.h"
#include "game/player/factions/Faction.h"
#include "game/player/body/HitEffectType.h"
#include "game/progress/stats/CharacterStat.h"

namespace game {

class HitEntity : public engine::Component {
public:
    // Raised with the attacker after a hit reduced the health.
    using HealthChagedEvent = engine::Event<HitEntity*>;
    // Raised when the object dies or is brought back.
    using AliveStateChagedEvent = engine::Event<>;
    // Raised after the health change of a hit, with the damage after defence and the attacker.
    using ApplyDamage = engine::Event<float, HitEntity*>;

    HitEntity();

    // --- fields, in declaration order
    // Side of the object in the relation table.
    game::Faction Faction = game::Faction::NoneFaction;
    engine::Ref<engine::Collider> MainCollider;
    game::HitEffectType HitEffect = game::HitEffectType::Blood;
    // Health is never reduced; the hit is still recorded and its effect still plays.
    bool Immortal = false;
    // Marks the status of a ridden animal.
    bool animal = false;
    glm::vec3 LastHitVector{0.f};
    // Damage of the last hit after defence.
    float LastDamage = 0.f;
    // Who dealt the last hit; none for ownerless damage.
    engine::Ref<HitEntity> LastHitOwner;
    game::DamageType LastDamageType = game::DamageType::Instant;
    bool IsInWater = false;
    CharacterStat Health;
    bool Dead = false;
    // The ability that dealt the killing blow.
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    game::Defence Defence;
    float ExperienceForAKill = 100.f;
    // Where NPCs aim, in the object's own axes.
    glm::vec3 NpcShootVectorOffset{0.f};
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;

    // --- the damage event, reached only through its add and remove operations
    engine::EventHandle AddDamageEvent(ApplyDamage::Callback callback) { return DamageEvent.Add(std::move(callback)); }
    template <class T>
    engine::EventHandle AddDamageEvent(T* target, void (T::*method)(float, HitEntity*)) {
        return DamageEvent.Add(target, method);
    }
    void RemoveDamageEvent(engine::EventHandle handle) { DamageEvent.Remove(handle); }
    template <class T>
    void RemoveDamageEvent(T* target, void (T::*method)(float, HitEntity*)) {
        DamageEvent.Remove(target, method);
    }

    // --- engine hooks
    // Reserves room for 10 defence primitives.
    void OnCreate() override;
    // Leaves the combat registry.
    void OnDestroy() override;

    // --- virtual operations, in slot order
    // Run by subclasses when they are issued or started: drops every death listener, makes
    // the object alive, fills the health when asked, registers with the combat registry.
    virtual void Initialization(bool setUpHealth);
    // The drowning hook; bodies that can drown fill it.
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    // Brings a dead object back with full health.
    virtual void Resurrect();
    // An Instant hit of twice the current health, through defence and Immortal like any hit.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The one damage entry: damage x (1 - max(defence - defenceReduction, 0)).
    virtual void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                       const glm::vec3& hitVector, float defenceReduction);
    // Damage with no defence, no record, no callbacks and no effect.
    virtual void OnHitCustom(float damage);
    // Plays the object's hit effect at the point, when the scene has that effect.
    virtual void SpecifficEffect(const glm::vec3& hitPos);
    // Heals a living, hurt object; returns false in every case.
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    // Once: marks the object dead, tells the combat registry, raises DiedEvent, then raises
    // NpcKilledEvent on the game-event bus.
    virtual void OnDie();

    // --- non-virtual operations
    bool IsDead() const { return Dead; }
    // True when the damage is at least the current health.
    bool DeadByDamage(float damage) const { return damage >= HealthStat().Current; }
    // The health hits come off: the object's own, or, while it stands in for another body (a
    // robot folded into this car), that body's health itself, so that damage to one is
    // damage to the other.
    CharacterStat& HealthStat();
    const CharacterStat& HealthStat() const;
    // From now on this object takes its hits on `body`'s health; null (or `body` gone) gives
    // it its own again, untouched by what the shared one went through.
    void ShareHealthOf(HitEntity* body);
    bool SharesHealth() const { return healthOwner.Get() != nullptr; }
    // NpcShootVectorOffset turned into world axes (an offset, not a position).
    glm::vec3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(const glm::vec3& offset) { NpcShootVectorOffset = offset; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Faction", &HitEntity::Faction);
        v.Field("MainCollider", &HitEntity::MainCollider);
        v.Field("HitEffect", &HitEntity::HitEffect);
        v.Field("Immortal", &HitEntity::Immortal);
        v.Field("animal", &HitEntity::animal);
        v.Field("Health", &HitEntity::Health);
        v.Field("KilledByAbillity", &HitEntity::KilledByAbillity);
        v.Field("Defence", &HitEntity::Defence);
        v.Field("ExperienceForAKill", &HitEntity::ExperienceForAKill);
        v.Field("NpcShootVectorOffset", &HitEntity::NpcShootVectorOffset);
        v.Field("IsDebug", &HitEntity::IsDebug);
    }

private:
    ApplyDamage DamageEvent;
    engine::Ref<HitEntity> healthOwner;
};

}  // namespace game
