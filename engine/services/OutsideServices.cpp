#include "engine/services/OutsideServices.h"

#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalBannerNetwork.h"
#include "engine/services/LocalHttp.h"
#include "engine/services/LocalNativeAds.h"
#include "engine/services/LocalOperatingSystem.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/LocalStoreReview.h"

namespace engine {

// After the interface events, so a click on an ad's close button is heard the same frame.
ENGINE_REGISTER_SYSTEM(OutsideServices, 6);

OutsideServices::OutsideServices(World& world) {
    auto ads = std::make_unique<LocalAdNetwork>(world);
    localAds_ = ads.get();
    ads_ = std::move(ads);
    auto banner = std::make_unique<engine::LocalBannerNetwork>(world);
    localBanner_ = banner.get();
    bannerNetwork_ = std::move(banner);
    auto config = std::make_unique<LocalRemoteConfig>();
    localConfig_ = config.get();
    remoteConfig_ = std::move(config);
    auto analytics = std::make_unique<LocalAnalytics>();
    localAnalytics_ = analytics.get();
    analytics_ = std::move(analytics);
    auto attribution = std::make_unique<LocalAttribution>();
    localAttribution_ = attribution.get();
    attribution_ = std::move(attribution);
    auto http = std::make_unique<LocalHttp>();
    localHttp_ = http.get();
    http_ = std::move(http);
    auto native = std::make_unique<LocalNativeAds>();
    localNative_ = native.get();
    nativeAds_ = std::move(native);
    auto review = std::make_unique<LocalStoreReview>();
    localReview_ = review.get();
    storeReview_ = std::move(review);
    auto system = std::make_unique<LocalOperatingSystem>();
    localSystem_ = system.get();
    operatingSystem_ = std::move(system);
}

OutsideServices::~OutsideServices() = default;

OutsideServices& OutsideServices::Of(World& world) {
    if (auto* s = world.GetSystem<OutsideServices>()) return *s;
    return world.AddSystem<OutsideServices>(world);
}

void OutsideServices::ShowAlert(std::string title, std::string message) {
    // Logged first, because the next line moves both strings away. Only the newest alert is kept
    // while the counter goes on: after two alerts LastAlert holds the second and AlertsShown gives
    // 2.
    Log::Warning("Alert \"" + title + "\": " + message);
    lastAlert_ = Alert{std::move(title), std::move(message)};
    ++alertsShown_;
}

void OutsideServices::OpenURL(std::string address) {
    Log::Info("Opening in the browser: " + address);
    lastOpenedURL_ = std::move(address);
}

// A null argument leaves the current service in place, so Ads() has an object to dereference. The
// assignment destroys the previous implementation, so references taken from Ads() earlier must not
// be used afterwards. The other setters follow the same rules.
void OutsideServices::SetAds(std::unique_ptr<AdMediation> ads) {
    if (!ads) return;
    ads_ = std::move(ads);
    localAds_ = nullptr;
}

void OutsideServices::SetBannerNetwork(std::unique_ptr<engine::BannerNetwork> network) {
    if (!network) return;
    bannerNetwork_ = std::move(network);
    localBanner_ = nullptr;
}

void OutsideServices::SetRemoteConfig(std::unique_ptr<RemoteConfigService> config) {
    if (!config) return;
    remoteConfig_ = std::move(config);
    localConfig_ = nullptr;
}

void OutsideServices::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    if (!analytics) return;
    analytics_ = std::move(analytics);
    localAnalytics_ = nullptr;
}

void OutsideServices::SetAttribution(std::unique_ptr<AttributionService> attribution) {
    if (!attribution) return;
    attribution_ = std::move(attribution);
    localAttribution_ = nullptr;
}

void OutsideServices::SetHttp(std::unique_ptr<HttpService> http) {
    if (!http) return;
    http_ = std::move(http);
    localHttp_ = nullptr;
}

void OutsideServices::SetNativeAds(std::unique_ptr<NativeAdService> ads) {
    if (!ads) return;
    nativeAds_ = std::move(ads);
    localNative_ = nullptr;
}

void OutsideServices::SetStoreReview(std::unique_ptr<StoreReviewService> review) {
    if (!review) return;
    storeReview_ = std::move(review);
    localReview_ = nullptr;
}

void OutsideServices::SetOperatingSystem(std::unique_ptr<OperatingSystemBridge> system) {
    if (!system) return;
    operatingSystem_ = std::move(system);
    localSystem_ = nullptr;
}

void OutsideServices::FrameBegin(float realSeconds) {
    if (localAds_) localAds_->Update();
    if (localBanner_) localBanner_->Update();
    if (localConfig_) localConfig_->Update();
    if (localAnalytics_) localAnalytics_->Update();
    if (localHttp_) localHttp_->Update(realSeconds);
    if (localReview_) localReview_->Update();
    if (localNative_) localNative_->Update();
}

}  // namespace engine
