#pragma once
// Marks the hero's object for the mission vehicle points that look for him.

#include "engine/core/Component.h"

namespace game {

class CharacterSource : public engine::Component {};

}  // namespace game
