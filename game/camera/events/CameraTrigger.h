#pragma once
// Marks the collider that sets off camera event zones: the hero's. Colliders without it
// never start a zone.

#include "engine/core/Component.h"

namespace game {

class CameraTrigger : public engine::Component {};

}  // namespace game
