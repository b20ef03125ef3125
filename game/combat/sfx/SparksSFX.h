#pragma once
// The scene's standalone sparks, played at a point on request.

#include "game/combat/sfx/SceneEmitter.h"

namespace game {

class SparksSFX : public SceneEmitter<SparksSFX> {};

}  // namespace game
