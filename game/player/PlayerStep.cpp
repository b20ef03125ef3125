#include "game/player/Player.h"

#include "engine/physics/Collision.h"

namespace game {

void Player::OnPhysicsStep() { Human::OnPhysicsStep(); }

bool Player::CheckSwiming() { return false; }

bool Player::CheckDrowning() { return false; }

void Player::ProceedStamina() {}

void Player::UpdateOnFallImpact() {}

void Player::OnFallImpact(glm::vec3 velocity) { (void)velocity; }

void Player::OnSuperheroFallImpact(glm::vec3 velocity) { (void)velocity; }

void Player::UpdateMoveState(bool aim) { (void)aim; }

void Player::SetStateCameraConfig(MoveState previous) { (void)previous; }

void Player::Footsteps() { Human::Footsteps(); }

void Player::Swim() { IsSwiming = CheckSwiming(); }

void Player::ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initRagdoll, bool isDrowning) {
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::OnCollisionBegin(const engine::Collision& collision) { Human::OnCollisionBegin(collision); }

void Player::OnCollisionSpecific(const engine::Collision& collision) { Human::OnCollisionSpecific(collision); }

void Player::VelocityCheck() { Human::VelocityCheck(); }

}  // namespace game
