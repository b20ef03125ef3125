/*
 * Passes the effect's own emitter list to the shared emitter functions.
 */
#include "game/combat/sfx/BaseHitEffect.h"

namespace game {

void BaseHitEffect::GatherEmitters() { game::GatherEmitters(*this, emmiters); }

void BaseHitEffect::PlayEmitters() { game::PlayEmitters(emmiters); }

}  // namespace game
