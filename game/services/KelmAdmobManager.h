#pragma once
// The second banner network, which serves the bottom banner outside the one country the
// mediation service serves it in. It starts after the remote settings arrive (unless the
// country check moved the banner to the mediation service), creates one banner at the bottom
// of the screen, hidden, and shows or hides it when the ads facade asks.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AdMediation;
}

namespace game {

class KelmAdmobManager : public engine::Component {
public:
    static inline engine::Ref<KelmAdmobManager> instance;

    // Set for the network's test unit and read by nothing: the banner uses
    // AdsIds::AdmobBannerKey.
    std::string bannerAdUnitId;
    // Whether a banner is there to show.
    bool bannerView = false;

    void OnCreate() override;
    void OnDestroy() override;

    void InitializeAdMob();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("bannerAdUnitId", &KelmAdmobManager::bannerAdUnitId);
        v.Method("InitializeAdMob", &KelmAdmobManager::InitializeAdMob);
    }

private:
    engine::AdMediation& Network() const;
    bool subscribed_ = false;
};

}  // namespace game
