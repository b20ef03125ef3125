// The hero's death and revival. Placeholders until the death and revival work fills them:
// they keep the human body's behaviour.
#include "game/player/Player.h"

namespace game {

void Player::OnDie() { Human::OnDie(); }

void Player::OnDieAction(bool notDie) { (void)notDie; }

void Player::OnDieSpecific() { Human::OnDieSpecific(); }

void Player::ResetRagdoll() {}

void Player::Resurrect() { Human::Resurrect(); }

void Player::LostCurrentWeapon() {}

}  // namespace game
