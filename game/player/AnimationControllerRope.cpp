// The locomotion controller's rope: the shot, the flight to a wall and the pull of what the
// rope caught, with the rope buttons.

#include "engine/core/Transform.h"
#include "game/player/AnimationController.h"
#include "game/player/rope/Rope.h"

namespace game {

void AnimationController::HideRope() {
    RopeNamespace::Rope* drawing = rope.Get();
    if (drawing && drawing->RopeEnabled()) drawing->Disable();
}

}  // namespace game
