#pragma once
// How the NPC's shoot and melee animation states find the weapon holder they fire: the one of
// the combat controller installed on the NPC that owns the animator. It is looked up again on
// every entry, so a holder whose controller went back to the pool (and may serve another NPC
// now) is forgotten rather than fired.

#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class SmartHumanoidWeaponController;

// `holder` becomes the animator's NPC's combat weapon holder, or none.
void FindNpcWeaponHolder(engine::Animator& animator, engine::Ref<SmartHumanoidWeaponController>& holder);

}  // namespace game
