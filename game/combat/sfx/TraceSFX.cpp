/*
 * Gathers the emitters through the base, then publishes itself as the scene's tracer.
 */
#include "game/combat/sfx/TraceSFX.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::TraceSFX, "TraceSFX");

namespace game {

void TraceSFX::OnCreate() {
    GunSFX::OnCreate();
    instance.Reset(this);
}

}  // namespace game
