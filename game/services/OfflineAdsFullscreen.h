#pragma once
// The base of the game's own full-screen cards (house ads shown without an ad network): the
// card's close button, and the moment from which it may be closed. Clicking the card is the
// derived card's business.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

class OfflineAdsFullscreen : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CloseButton;
    // Real time since start-up from which the close button shows.
    float timeToEnableCoseButton = 0.f;

    // A click on the card; a plain card does nothing.
    virtual void Click() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CloseButton", &OfflineAdsFullscreen::CloseButton);
        v.Method("Click", &OfflineAdsFullscreen::Click);
    }
};

}  // namespace game
