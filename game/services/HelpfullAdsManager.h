#pragma once
// The help offers: when the hero runs short (of stamina, ammunition, time, money), a yes/no
// panel offers help for a rewarded video. Gameplay reaches it through Instance(), which is
// none until a help manager registers in the scene.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/HelpfullAdsType.h"

namespace game {

class HelpfullAdsManager : public engine::Component {
public:
    using HelpCallback = std::function<void(bool)>;

    // Seconds the help-offer timer runs.
    float HelpTimerLength = 0.f;

    // The registered help manager, or none.
    static HelpfullAdsManager* Instance() { return instance.Live(); }

    // Offers the help of that kind. A manager that is not ready answers the callback (if any)
    // with false.
    virtual void OfferAssistance(HelpfullAdsType helpType, HelpCallback helpCallback);
    // Whether offers can be shown now; no panel is wired yet.
    virtual bool IsReady() const { return false; }

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HelpTimerLength", &HelpfullAdsManager::HelpTimerLength);
    }

private:
    static inline engine::Ref<HelpfullAdsManager> instance;
};

}  // namespace game
