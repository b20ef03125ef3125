#pragma once
// Marks a pick-up template as a collectible of a set: a respawner of such a template becomes
// a collection spot. Only its presence is used.

#include "engine/core/Component.h"

namespace game {

class CollectionPickup : public engine::Component {};

}  // namespace game
