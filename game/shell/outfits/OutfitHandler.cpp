/*
 * Sends an event through MyAdsScript each time a part is worn, so the key "Bag" is logged as
 * "Bag_Wear".
 */
#include "game/shell/outfits/OutfitHandler.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::OutfitHandler, "OutfitHandler");

namespace game {

void OutfitHandler::Worn(std::string_view key) { MyAdsScript::LogEvent(std::string(key) + std::string(WearSuffix)); }

}  // namespace game
