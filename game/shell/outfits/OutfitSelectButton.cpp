/*
 * Passes its Part as a number to the customisation screen's SelectOutfit, which refuses values
 * outside 1 to 7; with no screen set, a tap only logs a warning.
 */
#include "game/shell/outfits/OutfitSelectButton.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/shell/outfits/OutfitManager.h"

ENGINE_REGISTER_COMPONENT(game::OutfitSelectButton, "OutfitSelectButton");

namespace game {

void OutfitSelectButton::Select() {
    if (OutfitManager* manager = Manager.Get()) manager->SelectOutfit(int32_t(Part));
    else engine::Log::Warning("OutfitSelectButton: no customisation screen to pick " + std::string(engine::EnumName(Part) ? engine::EnumName(Part) : "?") + " on");
}

}  // namespace game
