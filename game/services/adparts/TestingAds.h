#pragma once
// A developer's panel for trying the ad layer by hand: each button drives the ad controller,
// the facade or analytics, and the panel's text shows the latest log line. The log carries the
// device's identifier and the player's push token, so the panel belongs in test scenes only,
// never in a scene the game ships.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace game {

class TestingAds : public engine::Component {
public:
    static constexpr const char* LogFrame = "\n======================================\n";

    engine::Ref<engine::Text> debugText;
    int32_t textSize = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Lines may come from any thread: the latest is shown at the next frame.
    void OnFrame() override;
    void ShowLogsOnText(std::string_view log);

    void ShowAppOpen();
    void ShowDebugger();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowAdaptiveBanner();
    void HideAdaptiveBanner();
    void DestroyAdaptiveBanner();
    void ShowNativeBanner();
    void HideNativeBanner();
    void DestroyNativeBanner();
    void ShowIdleNativeBanner() {}
    void HideIdleNativeBanner() {}
    void RequestStaticAd();
    void RequestInterstitilAd();
    void ShowStaticAd();
    void ShowInterstitilAd();
    void RequestRewardedAd();
    void RequestRewardedInterstitialAd();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void ShowRateUs();
    void CheckAndShowRewardedAd();
    void TestEvent();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("debugText", &TestingAds::debugText);
        v.Method("ShowAppOpen", &TestingAds::ShowAppOpen);
        v.Method("ShowDebugger", &TestingAds::ShowDebugger);
        v.Method("ShowBanner", &TestingAds::ShowBanner);
        v.Method("HideBanner", &TestingAds::HideBanner);
        v.Method("DestroyBanner", &TestingAds::DestroyBanner);
        v.Method("ShowAdaptiveBanner", &TestingAds::ShowAdaptiveBanner);
        v.Method("HideAdaptiveBanner", &TestingAds::HideAdaptiveBanner);
        v.Method("DestroyAdaptiveBanner", &TestingAds::DestroyAdaptiveBanner);
        v.Method("ShowNativeBanner", &TestingAds::ShowNativeBanner);
        v.Method("HideNativeBanner", &TestingAds::HideNativeBanner);
        v.Method("DestroyNativeBanner", &TestingAds::DestroyNativeBanner);
        v.Method("ShowIdleNativeBanner", &TestingAds::ShowIdleNativeBanner);
        v.Method("HideIdleNativeBanner", &TestingAds::HideIdleNativeBanner);
        v.Method("RequestStaticAd", &TestingAds::RequestStaticAd);
        v.Method("RequestInterstitilAd", &TestingAds::RequestInterstitilAd);
        v.Method("ShowStaticAd", &TestingAds::ShowStaticAd);
        v.Method("ShowInterstitilAd", &TestingAds::ShowInterstitilAd);
        v.Method("RequestRewardedAd", &TestingAds::RequestRewardedAd);
        v.Method("RequestRewardedInterstitialAd", &TestingAds::RequestRewardedInterstitialAd);
        v.Method("ShowRewardedAd", &TestingAds::ShowRewardedAd);
        v.Method("ShowRewardedInterstitialAd", &TestingAds::ShowRewardedInterstitialAd);
        v.Method("ShowRateUs", &TestingAds::ShowRateUs);
        v.Method("CheckAndShowRewardedAd", &TestingAds::CheckAndShowRewardedAd);
        v.Method("TestEvent", &TestingAds::TestEvent);
    }

private:
    struct Pending {
        std::mutex lock;
        std::optional<std::string> line;
    };
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    engine::LogSinkHandle sink_ = 0;
};

}  // namespace game
