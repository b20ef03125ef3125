/*
 * Registers the component by name; it holds two flags and no behaviour.
 */
#include "game/services/RewardedVideoCheck.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::RewardedVideoCheck, "RewardedVideoCheck");
