/*
 * Shows a full-screen card, brings up its close button after a delay, and reports the close to the
 * caller. `ShowAd` sets the deadline that `OnFrame` watches, and `CloseButtonClick` ends the
 * showing. The callback is shared by all cards, so it belongs to the latest `ShowAd`.
 */
#include "game/services/OfflineAdsFullscreen.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::OfflineAdsFullscreen, "OfflineAdsFullscreen");

namespace game {

float OfflineAdsFullscreen::RealTime() const { return float(Owner().GetWorld().GetClock().realtimeSinceStartup); }

void OfflineAdsFullscreen::ShowAd(AdsCallback adsCallback) {
    callback = std::move(adsCallback);
    if (engine::Transform* parent = GetTransform().Parent()) parent->Owner().SetActive(true);
    Owner().SetActive(true);
    if (engine::SceneObject* close = CloseButton.Get()) close->SetActive(false);
    // Shown at 12 s of real time, the card gets its button in the first frame after 17 s.
    timeToEnableCoseButton = RealTime() + CloseButtonDelay;
}

void OfflineAdsFullscreen::OnFrame() {
    engine::SceneObject* close = CloseButton.Get();
    if (close && !close->ActiveSelf() && RealTime() > timeToEnableCoseButton) close->SetActive(true);
}

void OfflineAdsFullscreen::CloseButtonClick() {
    if (engine::SceneObject* close = CloseButton.Get()) close->SetActive(false);
    if (engine::Transform* parent = GetTransform().Parent()) {
        // Found again one by one: hiding a card may run code that changes the others.
        std::vector<engine::Ref<engine::SceneObject>> cards;
        // The search may also return a card on the parent itself; it is left out, so the parent
        // stays active.
        for (OfflineAdsFullscreen* card : parent->Owner().GetComponentsInChildren<OfflineAdsFullscreen>(true))
            if (&card->Owner() != &parent->Owner()) cards.emplace_back(&card->Owner());
        for (const auto& card : cards)
            if (engine::SceneObject* o = card.Get()) o->SetActive(false);
    } else {
        Owner().SetActive(false);
    }
    // Taken first: the callback may show a card again.
    AdsCallback told = std::move(callback);
    callback = nullptr;
    if (told) told(AdsResult::Skipped);
}

}  // namespace game
