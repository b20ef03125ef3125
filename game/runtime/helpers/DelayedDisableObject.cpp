/*
 * Runs a per-frame countdown: the frame that takes the timer to zero or below only subtracts, and
 * the next switches the owner off.
 */
#include "game/runtime/helpers/DelayedDisableObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::DelayedDisableObject, "DelayedDisableObject");

namespace game {

void DelayedDisableObject::OnFrame() {
    if (timer > 0.f) timer -= engine::Time::DeltaTime();
    else Owner().SetActive(false);
}

}  // namespace game
