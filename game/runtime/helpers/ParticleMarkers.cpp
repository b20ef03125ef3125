/*
 * Registers the two data-only particle components under their names.
 */
#include "game/runtime/helpers/ParticleMarkers.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::EmitOnEnable, "EmitOnEnable");
ENGINE_REGISTER_COMPONENT(game::FadeOutParticles, "FadeOutParticles");
