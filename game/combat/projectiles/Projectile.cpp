/*
 * Keeps what the pooled projectiles share: the template damages, the lifetime clock, the direct
 * hit and the in-flight test. OnCreate has to run before an Init asks for a template damage, since
 * Init overwrites the public fields it is copied from.
 */
#include "game/combat/projectiles/Projectile.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/body/HitEntity.h"

namespace game {

void Projectile::OnCreate() {
    templateExplosionDamage = ExplosionDamage;
    templateProjectileDamage = ProjectileDamage;
}

void Projectile::OnEnable() {
    if (LifeTime > 0.f) StartRoutine(ReturnAfterLifeTime());
}

// The routine ends with the object going off, so a projectile that hit something and came back
// meanwhile starts a new clock at its next issue.
engine::Routine Projectile::ReturnAfterLifeTime() {
    co_await engine::WaitSeconds{LifeTime};
    // DeInit is the derived class's own, so running out of time ends the flight without onHit's
    // explosion.
    if (InFlight()) DeInit();
}

float Projectile::TemplateExplosionDamageOr(float given) const {
    // Only exactly -1 selects the template: with a template damage of 40, -1 gives 40 and 0 stays
    // 0.
    return given == KeepTemplateValue ? templateExplosionDamage : given;
}

float Projectile::TemplateProjectileDamageOr(float given) const {
    return given == KeepTemplateValue ? templateProjectileDamage : given;
}

void Projectile::SetTrailActive(bool active) {
    if (engine::SceneObject* trail = Trail.Get()) trail->SetActive(active);
}

void Projectile::HitDirectly(const engine::Collision& collision, game::DamageType type, HitEntity* owner,
                             float damage, float defenceReduction) {
    HitEntity* victim = collision.collider ? collision.collider->Owner().GetComponent<HitEntity>() : nullptr;
    if (!victim) return;
    // A collision without contacts still deals its damage, with point and normal left at zero.
    const bool touched = collision.ContactCount() > 0;
    const glm::vec3 point = touched ? collision.GetContact(0).point : glm::vec3(0.f);
    const glm::vec3 normal = touched ? collision.GetContact(0).normal : glm::vec3(0.f);
    victim->OnHit(type, owner, damage, point, normal, defenceReduction);
}

void Projectile::StopMoving(engine::Body* body) {
    // Comes before the null check, so a projectile without a body still loses its trail.
    SetTrailActive(false);
    if (!body) return;
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
}

bool Projectile::InFlight() const { return Owner().ActiveInHierarchy() && Enabled(); }

}  // namespace game
