#include "game/services/adparts/TestingAds.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmAnalysisManager.h"

ENGINE_REGISTER_COMPONENT(game::TestingAds, "TestingAds");

namespace game {

namespace {

AdController* Controller() { return AdController::instance.Get(); }

using AdType = AdController::AdType;
using Banner = AdController::BannerAdTypes;

}  // namespace

void TestingAds::OnEnable() {
    if (engine::Text* text = debugText.Get()) textSize = text->FontSize;
    engine::Log::RemoveSink(sink_);
    sink_ = engine::Log::AddSink([pending = pending_](engine::LogLevel, std::string_view line) {
        std::lock_guard<std::mutex> hold(pending->lock);
        pending->line = std::string(line);
    });
}

void TestingAds::OnDisable() {
    engine::Log::RemoveSink(sink_);
    sink_ = 0;
}

void TestingAds::OnFrame() {
    std::optional<std::string> line;
    {
        std::lock_guard<std::mutex> hold(pending_->lock);
        line.swap(pending_->line);
    }
    if (line) ShowLogsOnText(*line);
}

void TestingAds::ShowLogsOnText(std::string_view log) {
    if (engine::Text* text = debugText.Get()) text->SetText(std::string(LogFrame) + std::string(log));
}

void TestingAds::ShowAppOpen() {
    if (AdController* ads = Controller()) ads->ShowAppLovinAppOpen("app_open_test");
}

void TestingAds::ShowDebugger() { engine::OutsideServices::Of(Owner().GetWorld()).Ads().ShowMediationDebugger(); }

void TestingAds::ShowBanner() { AdsManager::ShowBannerAD("banner"); }
void TestingAds::HideBanner() { AdsManager::HideBannerAD(); }
void TestingAds::DestroyBanner() { AdsManager::DestroyBannerAD(); }

void TestingAds::ShowAdaptiveBanner() {
    if (AdController* ads = Controller()) ads->ShowBannerAd(Banner::ADAPTIVE, "Test Adaptive");
}
void TestingAds::HideAdaptiveBanner() {
    if (AdController* ads = Controller()) ads->HideBannerAd(Banner::ADAPTIVE);
}
void TestingAds::DestroyAdaptiveBanner() { HideAdaptiveBanner(); }

void TestingAds::ShowNativeBanner() {
    if (AdController* ads = Controller()) ads->ShowBannerAd(Banner::NATIVE, "Test Mrec");
}
void TestingAds::HideNativeBanner() {
    if (AdController* ads = Controller()) ads->HideBannerAd(Banner::NATIVE);
}
void TestingAds::DestroyNativeBanner() { HideNativeBanner(); }

void TestingAds::RequestStaticAd() {
    if (AdController* ads = Controller()) ads->LoadAd(AdType::STATIC);
}
void TestingAds::RequestInterstitilAd() {
    if (AdController* ads = Controller()) ads->LoadAd(AdType::INTERSTITIAL);
}
void TestingAds::ShowStaticAd() {
    if (AdController* ads = Controller()) ads->ShowAd(AdType::STATIC, "interstitial_test", nullptr);
}
void TestingAds::ShowInterstitilAd() {
    if (AdController* ads = Controller()) ads->ShowAd(AdType::INTERSTITIAL, "interstitial_test", nullptr);
}

void TestingAds::RequestRewardedAd() {
    AdController* ads = Controller();
    if (ads && !ads->IsRewardedAdAvailable()) ads->LoadRewardedAd();
}
void TestingAds::RequestRewardedInterstitialAd() {
    if (AdController* ads = Controller()) ads->LoadRewardedAd();
}
void TestingAds::ShowRewardedAd() {
    if (AdController* ads = Controller()) ads->ShowAd(AdType::REWARDED, "reward_test", [] { engine::Log::Info("Rewarded Ad Watched"); });
}
void TestingAds::ShowRewardedInterstitialAd() {
    if (AdController* ads = Controller())
        ads->ShowAd(AdType::REWARDED_INTERSTITIAL, "reward_test", [] { engine::Log::Info("Rewarded Interstitial Ad Watched"); });
}

void TestingAds::ShowRateUs() { MyAdsScript::PromptRateMenu(); }

void TestingAds::CheckAndShowRewardedAd() {
    AdController* ads = Controller();
    if (ads && ads->IsRewardedAdAvailable())
        engine::Log::Info("========== Rewarded Ad Available ==========");
    else
        engine::Log::Info("========== No Rewarded Ad Available ==========");
}

void TestingAds::TestEvent() {
    if (KelmAnalysisManager* analytics = KelmAnalysisManager::Instance.Get()) analytics->CustomEvent("Test Event Sent");
}

}  // namespace game
