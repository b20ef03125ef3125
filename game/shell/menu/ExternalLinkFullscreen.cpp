/*
 * Overrides the ad card's click to hand the address set in the scene to the current world's
 * outside services.
 */
#include "game/shell/menu/ExternalLinkFullscreen.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"

ENGINE_REGISTER_COMPONENT(game::ExternalLinkFullscreen, "ExternalLinkFullscreen");

namespace game {

void ExternalLinkFullscreen::Click() { engine::OutsideServices::Of(engine::World::Current()).OpenURL(ExternalLink); }

}  // namespace game
