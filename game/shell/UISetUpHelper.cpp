/*
 * Registers the component type with the engine, under the name UISetUpHelper.
 */
#include "game/shell/UISetUpHelper.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"

ENGINE_REGISTER_COMPONENT(game::UISetUpHelper, "UISetUpHelper");
