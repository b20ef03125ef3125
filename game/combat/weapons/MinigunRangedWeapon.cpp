/*
 * Puts a spin value in front of the base gun's attack state: each state query below the threshold
 * raises the spin, and the physics step turns the barrels by it and lets it fall again.
 */
#include "game/combat/weapons/MinigunRangedWeapon.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::MinigunRangedWeapon, "MinigunRangedWeapon");

namespace game {

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.f;
}

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    if (currentRotateSpeed > RotateToShooting) return RangedWeapon::GetRangedAttackState();
    currentRotateSpeed += engine::Time::DeltaTime() * CrankingCounter;
    // Keeps OnPhysicsStep from winding down between queries, since its pause counts from this
    // time: with an AttackDelay of 0.5 the fall starts 1.5 seconds after the last spin-up query.
    lastAttackTime = Now();
    return RangedAttackState::Idle;
}

void MinigunRangedWeapon::OnPhysicsStep() {
    if (currentRotateSpeed <= 0.f) return;
    if (engine::SceneObject* barrels = RotatedObject.Get()) {
        engine::Transform& t = barrels->GetTransform();
        if (const engine::Transform* axis = RotationAxisY.Get()) t.RotateAround(t.Position(), axis->Up(), currentRotateSpeed);
        else t.Rotate(glm::vec3(currentRotateSpeed, 0.f, 0.f));
    }
    if (Now() > lastAttackTime + AttackDelay + 1.f)
        currentRotateSpeed = std::max(0.f, currentRotateSpeed - engine::Time::DeltaTime() * CrankingCounter);
}

}  // namespace game
