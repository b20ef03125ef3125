/*
 * Hands each of the model's seven part lists to outfit::Wear with that part's preference key on
 * every enable, so an outfit changed while the model was hidden shows on its return.
 */
#include "game/shell/outfits/PlayerDressManager.h"

#include "engine/core/ComponentType.h"
#include "game/shell/outfits/OutfitParts.h"
#include "game/shell/outfits/OutfitType.h"

ENGINE_REGISTER_COMPONENT(game::PlayerDressManager, "PlayerDressManager");

namespace game {

void PlayerDressManager::OnEnable() {
    outfit::Wear(shirts, outfit::ShirtsKey);
    outfit::Wear(cap, outfit::CapKey);
    outfit::Wear(shorts, outfit::ShortsKey);
    outfit::Wear(glasses, outfit::GlassesKey);
    outfit::Wear(mask, outfit::MaskKey);
    outfit::Wear(hair, outfit::HairKey);
    outfit::Wear(bags, outfit::BagKey);
}

}  // namespace game
