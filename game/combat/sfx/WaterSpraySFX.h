#pragma once
// The scene's standalone water spray, played at a point on request.

#include "game/combat/sfx/SceneEmitter.h"

namespace game {

class WaterSpraySFX : public SceneEmitter<WaterSpraySFX> {};

}  // namespace game
