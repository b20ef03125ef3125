#pragma once
// The second banner network, which serves the bottom banner outside the one country the
// mediation service serves it in. It starts after the remote settings arrive (unless the
// country check moved the banner to the mediation service), creates one banner across the
// bottom of the screen, hidden, and shows or hides it when the ads facade asks.
//
// The start banner (the first banner after the remote settings arrive) is asked for while the
// network is still starting, before any banner exists; it waits here and shows once the banner
// has been made, so that a player outside the one country sees it too.

#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Banner;
class BannerNetwork;
}  // namespace engine

namespace game {

class KelmAdmobManager : public engine::Component {
public:
    static inline engine::Ref<KelmAdmobManager> instance;

    // The network's own test unit would go here; it is read by nothing (the banner is made for
    // AdsIds::AdmobBannerKey, a build setting), so no unit is written into the game.
    std::string bannerAdUnitId;
    // The second network's banner, or none.
    std::shared_ptr<engine::Banner> bannerView;

    void OnCreate() override;
    void OnDestroy() override;

    void InitializeAdMob();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    // The start banner: shown now when the banner exists, else as soon as it has been made.
    void ShowStartBanner();
    bool StartBannerWaiting() const { return startBannerWaiting_; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("bannerAdUnitId", &KelmAdmobManager::bannerAdUnitId);
        v.Method("InitializeAdMob", &KelmAdmobManager::InitializeAdMob);
        v.Method("ShowBanner", &KelmAdmobManager::ShowBanner);
        v.Method("HideBanner", &KelmAdmobManager::HideBanner);
    }

private:
    engine::BannerNetwork& Network() const;
    void SubscribeHandlers(engine::Banner& banner);

    std::thread::id mainThread_;
    bool startBannerWaiting_ = false;
};

}  // namespace game
