#pragma once
// A marker left on the parent of a ragdoll's wake-up bridge when the ragdoll has ended.

#include "engine/core/Component.h"

namespace game {

class RagdollMark : public engine::Component {};

}  // namespace game
