/*
 * Holds what all weapons share: defaults for unset tuning, the owner lookup, the cooldown test and
 * the sound helpers.
 */
#include "game/combat/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/runtime/sound/PointSoundManager.h"

namespace game {

float Weapon::Now() { return float(engine::Time::GameTime()); }

void Weapon::OnStart() {
    // Zero or less counts as unset, so authored values pass through. Melee is tested first because
    // only the other archetypes take their reach from the camera.
    if (AttackDistance <= 0.f) {
        if (Archetype == WeaponArchetype::Melee) {
            AttackDistance = 1.f;
        } else {
            const engine::Camera* camera = engine::Camera::Main();
            AttackDistance = camera ? camera->FarClipPlane : FarClipWithoutCamera;
        }
    }
    if (Damage <= 0.f) Damage = 1.f;
    if (AttackDelay <= 0.f) AttackDelay = 1.f;
}

HitEntity* Weapon::WeaponOwner() const { return weaponOwner.Get(); }

void Weapon::SetWeaponOwner(HitEntity* owner) { weaponOwner.Reset(owner); }

void Weapon::Init() { weaponOwner.Reset(EntityStoodFor(GetComponentInParent<HitEntity>())); }

bool Weapon::IsOnCooldown() const { return Now() - lastAttackTime < AttackDelay; }

void Weapon::PlaySound(engine::AudioSource* source, const engine::AudioClipHandle& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void Weapon::PlayHitSound(const glm::vec3& position) const {
    if (!SoundHit) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->Play3DSoundOnPoint(position, SoundHit);
}

}  // namespace game
