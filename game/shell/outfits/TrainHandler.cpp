/*
 * Registers the component by name; its behaviour is inherited from OutfitPartButtons.
 */
#include "game/shell/outfits/TrainHandler.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::TrainHandler, "TrainHandler");
