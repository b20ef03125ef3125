/*
 * Each enable starts a routine that either asks the world for a destruction delayed by duration,
 * or waits that long and switches the owner off.
 */
#include "game/runtime/helpers/AutoDisable.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::AutoDisable, "AutoDisable");

namespace game {

void AutoDisable::OnEnable() { StartRoutine(DisableLater()); }

engine::Routine AutoDisable::DisableLater() {
    if (destroy) {
        Owner().GetWorld().Destroy(&Owner(), duration);
        co_return;
    }
    co_await engine::WaitSeconds{duration};
    Owner().SetActive(false);
}

}  // namespace game
