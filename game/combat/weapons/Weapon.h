#pragma once
// The base of every weapon a character holds: fists, bats and knives, guns and launchers. It
// carries the tuning the store and the weapon templates set (reach, damage, cooldown, sounds,
// icon), knows who holds it, and hands every attack and every hit to the two callbacks its
// controller sets when it makes the weapon current. Attacks are made only by the controller,
// when the holder's animation reaches its action point.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "game/combat/ammo/AmmoTypes.h"
#include "game/combat/weapons/WeaponArchetype.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/combat/weapons/WeaponTypes.h"
#include "game/player/body/DamageType.h"

namespace engine {
class AudioSource;
}

namespace game {

class HitEntity;

class Weapon : public engine::Component {
public:
    // The reach of guns when the scene has no main camera.
    static constexpr float FarClipWithoutCamera = 1000.f;

    // Raised when an attack is performed.
    using AttackEvent = std::function<void(Weapon* weapon)>;
    // Raised for every hit: weapon, owner, victim, hit position, hit direction, defence reduction.
    using DamageEvent = std::function<void(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                           const glm::vec3& hitVector, float defenceReduction)>;

    // --- fields, in declaration order
    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    // Decides the loadout slot type.
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    // Display name, shown in the combo message.
    std::string Name;
    // Reach of shots and casts, units.
    float AttackDistance = 0.f;
    float Damage = 0.f;
    DamageType WeaponDamageType = DamageType::Bullet;
    // The defence reduction of ranged hits.
    float DefenceIgnorence = 0.f;
    // Seconds between attacks; the shooting animation plays at its reciprocal.
    float AttackDelay = 0.f;
    engine::AudioClipHandle SoundAttack;
    engine::AudioClipHandle SoundHit;
    // The icon on the HUD and the weapon wheel.
    engine::SpritePtr image;
    // The visible parts of the weapon.
    std::vector<engine::Ref<engine::SceneObject>> WeaponObjects;
    // Read by the hero's aiming.
    glm::vec2 AimOffset{0.f};
    // Scaled game time of the last attack.
    float lastAttackTime = 0.f;
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    HitEntity* WeaponOwner() const;
    void SetWeaponOwner(HitEntity* owner);

    // --- virtual operations, in slot order
    // Fills unset tuning: AttackDistance <= 0 becomes the main camera's far clip for guns and
    // grenades and 1 for melee; Damage and AttackDelay <= 0 become 1.
    void OnStart() override;
    // The owner becomes the nearest damageable entity among the weapon's parents.
    virtual void Init();
    virtual void DeInit() {}
    // The hero's aimed attack, an attack along a direction, an attack on an entity.
    virtual void Attack(HitEntity* owner) = 0;
    virtual void Attack(HitEntity* owner, const glm::vec3& direction) = 0;
    virtual void Attack(HitEntity* owner, HitEntity* victim) = 0;

    // --- helpers
    bool IsOnCooldown() const;
    // Plays the clip once on the source when both exist.
    static void PlaySound(engine::AudioSource* source, const engine::AudioClipHandle& clip);
    void PlayAttackSound(engine::AudioSource* source) const { PlaySound(source, SoundAttack); }
    // SoundHit as a positional sound at the point.
    void PlayHitSound(const glm::vec3& position) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &Weapon::DebugLog);
        v.Field("Archetype", &Weapon::Archetype);
        v.Field("Type", &Weapon::Type);
        v.Field("AmmoType", &Weapon::AmmoType);
        v.Field("WeaponNameInList", &Weapon::WeaponNameInList);
        v.Field("Name", &Weapon::Name);
        v.Field("AttackDistance", &Weapon::AttackDistance);
        v.Field("Damage", &Weapon::Damage);
        v.Field("WeaponDamageType", &Weapon::WeaponDamageType);
        v.Field("DefenceIgnorence", &Weapon::DefenceIgnorence);
        v.Field("AttackDelay", &Weapon::AttackDelay);
        v.Field("SoundAttack", &Weapon::SoundAttack);
        v.Field("SoundHit", &Weapon::SoundHit);
        v.Field("image", &Weapon::image);
        v.Field("WeaponObjects", &Weapon::WeaponObjects);
        v.Field("AimOffset", &Weapon::AimOffset);
    }

protected:
    // Game time now, as the weapons count it.
    static float Now();

private:
    engine::Ref<HitEntity> weaponOwner;
};

}  // namespace game
