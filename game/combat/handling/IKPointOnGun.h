#pragma once
// The point on a gun where the hero's left hand holds it (the hero's shooting hand handler).

#include "game/combat/handling/LeftHandPoint.h"
#include "game/player/animation/ShootinIKHandler.h"

namespace game {

class IKPointOnGun : public LeftHandPoint<ShootinIKHandler> {};

}  // namespace game
