#include "game/services/HelpfullAdsManager.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::HelpfullAdsManager, "HelpfullAdsManager");

namespace game {

void HelpfullAdsManager::OnCreate() { instance.Reset(this); }

void HelpfullAdsManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType, HelpCallback helpCallback) {
    (void)helpType;
    if (!IsReady() && helpCallback) helpCallback(false);
}

}  // namespace game
