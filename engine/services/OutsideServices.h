#pragma once
// The outside services a world's game talks to: ad mediation, a second banner network,
// native ads, remote configuration, analytics, install attribution, push messages, web
// requests, the store's review and the device's operating system. Each starts as its local
// stand-in (no real service is reached); a test or a build may put another implementation in
// its place. The stand-ins' delays and results run at every frame begin.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/BannerNetwork.h"
#include "engine/services/Http.h"
#include "engine/services/NativeAds.h"
#include "engine/services/OperatingSystem.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/StoreReview.h"

namespace engine {

class World;
class LocalAdNetwork;
class LocalBannerNetwork;
class LocalRemoteConfig;
class LocalAnalytics;
class LocalAttribution;
class LocalHttp;
class LocalNativeAds;
class LocalStoreReview;
class LocalOperatingSystem;

class OutsideServices final : public EngineSystem {
public:
    explicit OutsideServices(World& world);
    ~OutsideServices() override;
    const char* SystemName() const override { return "outside services"; }
    void FrameBegin(float realSeconds) override;

    static OutsideServices& Of(World& world);

    AdMediation& Ads() { return *ads_; }
    engine::BannerNetwork& BannerNetwork() { return *bannerNetwork_; }
    RemoteConfigService& RemoteConfig() { return *remoteConfig_; }
    AnalyticsService& Analytics() { return *analytics_; }
    AttributionService& InstallAttribution() { return *attribution_; }
    HttpService& Http() { return *http_; }
    NativeAdService& NativeAds() { return *nativeAds_; }
    PushMessaging& Push() { return push_; }
    StoreReviewService& StoreReview() { return *storeReview_; }
    OperatingSystemBridge& OperatingSystem() { return *operatingSystem_; }

    // The stand-ins, or null once replaced.
    LocalAdNetwork* LocalAds() const { return localAds_; }
    engine::LocalBannerNetwork* LocalBannerNetwork() const { return localBanner_; }
    LocalRemoteConfig* LocalRemoteSettings() const { return localConfig_; }
    LocalAnalytics* LocalAnalyticsFile() const { return localAnalytics_; }
    LocalAttribution* LocalInstallAttribution() const { return localAttribution_; }
    LocalHttp* LocalWeb() const { return localHttp_; }
    LocalNativeAds* LocalHouseAds() const { return localNative_; }
    LocalStoreReview* LocalReview() const { return localReview_; }
    LocalOperatingSystem* LocalSystem() const { return localSystem_; }

    // The device's own alert box, with one button. On this machine it is a warning in the log;
    // the last one stays readable.
    struct Alert {
        std::string title;
        std::string message;
    };
    void ShowAlert(std::string title, std::string message);
    const std::optional<Alert>& LastAlert() const { return lastAlert_; }
    int AlertsShown() const { return alertsShown_; }

    // Opens an address in the device's browser. On this machine no browser is started: the
    // address goes to the log, and the last one stays readable.
    void OpenURL(std::string address);
    const std::string& LastOpenedURL() const { return lastOpenedURL_; }

    void SetAds(std::unique_ptr<AdMediation> ads);
    void SetBannerNetwork(std::unique_ptr<engine::BannerNetwork> network);
    void SetRemoteConfig(std::unique_ptr<RemoteConfigService> config);
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
    void SetAttribution(std::unique_ptr<AttributionService> attribution);
    void SetHttp(std::unique_ptr<HttpService> http);
    void SetNativeAds(std::unique_ptr<NativeAdService> ads);
    void SetStoreReview(std::unique_ptr<StoreReviewService> review);
    void SetOperatingSystem(std::unique_ptr<OperatingSystemBridge> system);

private:
    std::unique_ptr<AdMediation> ads_;
    std::unique_ptr<engine::BannerNetwork> bannerNetwork_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<HttpService> http_;
    std::unique_ptr<NativeAdService> nativeAds_;
    PushMessaging push_;
    std::unique_ptr<StoreReviewService> storeReview_;
    std::unique_ptr<OperatingSystemBridge> operatingSystem_;
    LocalAdNetwork* localAds_ = nullptr;
    engine::LocalBannerNetwork* localBanner_ = nullptr;
    LocalRemoteConfig* localConfig_ = nullptr;
    LocalAnalytics* localAnalytics_ = nullptr;
    LocalAttribution* localAttribution_ = nullptr;
    LocalHttp* localHttp_ = nullptr;
    LocalNativeAds* localNative_ = nullptr;
    LocalStoreReview* localReview_ = nullptr;
    LocalOperatingSystem* localSystem_ = nullptr;
    std::optional<Alert> lastAlert_;
    int alertsShown_ = 0;
    std::string lastOpenedURL_;
};

}  // namespace engine
