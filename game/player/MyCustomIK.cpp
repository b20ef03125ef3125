/*
 * Registers the component that holds the list of limbs.
 */
#include "game/player/MyCustomIK.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"

ENGINE_REGISTER_COMPONENT(game::MyCustomIK, "MyCustomIK");
