#pragma once
// The base of the game's own full-screen cards (house ads shown without an ad network): shown
// over the game, the card can be closed by its button only once 5 s of real time have passed,
// paused play or not; closing hides every card beside it and tells whoever showed it that the
// ad was skipped, once. Clicking the card is the derived card's business.

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

// How a shown ad ended.
enum class AdsResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };
inline constexpr engine::EnumEntry<AdsResult> kAdsResultNames[] = {
    {AdsResult::Failed, "Failed"}, {AdsResult::Skipped, "Skipped"}, {AdsResult::Finished, "Finished"}};
constexpr std::span<const engine::EnumEntry<AdsResult>> EnumMembers(AdsResult) { return kAdsResultNames; }

class OfflineAdsFullscreen : public engine::Component {
public:
    static constexpr float CloseButtonDelay = 5.f;
    using AdsCallback = std::function<void(AdsResult)>;

    engine::Ref<engine::SceneObject> CloseButton;
    // Real time since start-up from which the close button shows.
    float timeToEnableCoseButton = 0.f;
    // Whoever showed the card last, told when it is closed.
    static inline AdsCallback callback;

    // A click on the card; a plain card does nothing.
    virtual void Click() {}

    void ShowAd(AdsCallback adsCallback);
    void OnFrame() override;
    void CloseButtonClick();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CloseButton", &OfflineAdsFullscreen::CloseButton);
        v.Field("timeToEnableCoseButton", &OfflineAdsFullscreen::timeToEnableCoseButton);
        v.Method("Click", &OfflineAdsFullscreen::Click);
        v.Method("CloseButtonClick", &OfflineAdsFullscreen::CloseButtonClick);
    }

private:
    float RealTime() const;
};

}  // namespace game
