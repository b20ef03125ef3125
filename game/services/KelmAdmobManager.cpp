#include "game/services/KelmAdmobManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsIds.h"
#include "game/services/CountryChecker.h"

ENGINE_REGISTER_COMPONENT(game::KelmAdmobManager, "KelmAdmobManager");

namespace game {

using engine::Log;

engine::AdMediation& KelmAdmobManager::Network() const {
    return engine::OutsideServices::Of(Owner().GetWorld()).BannerNetwork();
}

void KelmAdmobManager::OnCreate() {
    if (!instance.Get()) instance.Reset(this);
}

void KelmAdmobManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void KelmAdmobManager::InitializeAdMob() {
    if (CountryChecker::russiaCountry) return;
    Log::Info("Initializing AdMob...");
    engine::AdMediation& network = Network();
    if (!subscribed_) {
        subscribed_ = true;
        // Owned by this component: the listeners leave with it.
        network.initialized.Add(this, [this] {
            Log::Info("AdMob initialized.");
            RequestBanner();
        });
        engine::AdFormatEvents& events = network.Events(engine::AdFormat::Banner);
        events.loaded.Add(this, [](const engine::AdInfo&) { Log::Info("Banner loaded."); });
        events.loadFailed.Add(this, [](const engine::AdError& e) { Log::Error("Banner failed to load: " + e.message); });
        events.revenuePaid.Add(this, [](const engine::AdInfo& info) {
            Log::Info("Banner paid: " + std::to_string(int64_t(info.revenue * 1e6)) + " USD");
        });
    }
    if (network.IsInitialized())
        RequestBanner();
    else
        network.Initialize();
}

void KelmAdmobManager::RequestBanner() {
    engine::AdMediation& network = Network();
    if (bannerView) network.DestroyAdView(AdsIds::AdmobBannerKey);
    network.CreateAdView(engine::AdFormat::Banner, AdsIds::AdmobBannerKey, engine::AdViewPosition::BottomCenter);
    // As wide as the screen.
    network.SetAdViewWidth(AdsIds::AdmobBannerKey, float(engine::Device().screenWidth) / network.ScreenDensity());
    network.LoadAdView(AdsIds::AdmobBannerKey);
    network.HideAdView(AdsIds::AdmobBannerKey);
    bannerView = true;
}

void KelmAdmobManager::ShowBanner() {
    if (AdConstants::shouldDisplayAds() && bannerView) Network().ShowAdView(AdsIds::AdmobBannerKey);
}

void KelmAdmobManager::HideBanner() {
    if (bannerView) Network().HideAdView(AdsIds::AdmobBannerKey);
}

void KelmAdmobManager::DestroyBanner() {
    if (!bannerView) return;
    Network().DestroyAdView(AdsIds::AdmobBannerKey);
    bannerView = false;
}

}  // namespace game
