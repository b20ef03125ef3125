/*
 * Passes placement names on to the ad controller or the second banner network, looking the
 * receiver up afresh at each call so that no pointer is kept between calls. Rewarded video,
 * interstitials and the medium rectangle go to the controller, while the bottom banner first
 * passes through a country switch. Each show, hide or destroy call ends with a framed log line
 * whether or not a receiver was there, so the log records requests and not ads that appeared.
 */
#include "game/services/AdsManager.h"
#include "game/shell/CreateQualityChanger.h"

#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdController.h"
#include "game/services/CountryChecker.h"
#include "game/services/KelmAdmobManager.h"
#include "game/services/KelmAnalysisManager.h"

namespace game {

namespace {

const std::string kFrame = "=======================";

void Frame(std::string_view text) { engine::Log::Info(kFrame + " " + std::string(text) + " " + kFrame); }

AdController* Controller() { return AdController::instance.Get(); }

using Banner = AdController::BannerAdTypes;

// The bottom banner is the mediation service's in the one country, else the second network's.
template <class OnMediation, class OnSecond>
void BannerByCountry(OnMediation onMediation, const char* mediationLine, OnSecond onSecond, const char* secondLine) {
    // The flag starts clear and is set only when the country answer arrives, so banner calls made
    // before that go to the second network. The line is logged even if the chosen network's object
    // is missing.
    if (CountryChecker::russiaCountry) {
        if (AdController* ads = Controller()) onMediation(*ads);
        Frame(mediationLine);
    } else {
        if (KelmAdmobManager* second = KelmAdmobManager::instance.Get()) onSecond(*second);
        Frame(secondLine);
    }
}

}  // namespace

void AdsManager::ShowRewardedVideo(std::string_view placement, const RewardAction& rewardAction) {
    // Kept before the call: the reward may destroy whatever holds the placement's text.
    const std::string line = "SHOW REWARDED AD: " + std::string(placement);
    // An empty action is tested only on the path without a controller, because calling an empty
    // std::function throws.
    if (AdController* ads = Controller())
        ads->ShowAd(AdController::AdType::REWARDED, placement, rewardAction);
    else if (rewardAction)
        rewardAction();
    Frame(line);
}

void AdsManager::ShowInterstitialAD(std::string_view placement) {
    const std::string line = "Show Interstitial: " + std::string(placement);
    if (AdController* ads = Controller()) ads->ShowAd(AdController::AdType::INTERSTITIAL, placement, nullptr);
    Frame(line);
}

void AdsManager::ShowBannerAD(std::string_view placement) {
    BannerByCountry([&](AdController& ads) { ads.ShowBannerAd(Banner::BANNER, placement); }, "Show Max Banner",
                    [](KelmAdmobManager& second) { second.ShowBanner(); }, "Show Admob Banner");
}

void AdsManager::HideBannerAD() {
    BannerByCountry([](AdController& ads) { ads.HideBannerAd(Banner::BANNER); }, "Hide Max Banner",
                    [](KelmAdmobManager& second) { second.HideBanner(); }, "Hide Admob Banner");
}

void AdsManager::DestroyBannerAD() {
    BannerByCountry([](AdController& ads) { ads.DestroyBannerAd(Banner::BANNER); }, "Hide Max Banner",
                    [](KelmAdmobManager& second) { second.DestroyBanner(); }, "Hide Admob Banner");
}

void AdsManager::ShowMRecAD(std::string_view placement) {
    const std::string line = "Show Max MREC: " + std::string(placement);
    // NATIVE is the slot under which the controller keeps the medium rectangle; the hide and
    // destroy calls must name the same one.
    if (AdController* ads = Controller()) ads->ShowBannerAd(Banner::NATIVE, placement);
    Frame(line);
}

void AdsManager::HideMRecAD() {
    if (AdController* ads = Controller()) ads->HideBannerAd(Banner::NATIVE);
    Frame("Hide Max MRec");
}

void AdsManager::DestroyMRecAD() {
    if (AdController* ads = Controller()) ads->DestroyBannerAd(Banner::NATIVE);
    Frame("Destroy Max MRec");
}

// A loaded ad is not enough: inside the capping window this is false, because ShowInterstitial
// would refuse the request for the same reason.
bool AdsManager::IsInterstitialAvailable() {
    AdController* ads = Controller();
    return ads && ads->IsInterstitialAdAvailable() && ads->IsInterTimeComplete();
}

void AdsManager::LogEvent(std::string_view name) {
    engine::Log::Info("Events: " + std::string(name));
    // The controller takes no part in sending. Its presence is only a condition, so without it the
    // event is logged and goes no further.
    if (!Controller()) return;
    if (KelmAnalysisManager* analytics = KelmAnalysisManager::Instance.Get()) analytics->CustomEvent(name);
}

void MyAdsScript::PromptRateMenu() {
    if (AdController* ads = Controller()) ads->PromptRateMenu(false);
}

void MyAdsScript::UnlockFirstTwoGuns() {
    engine::Preferences().SetInt("Slot0", 1);
    engine::Preferences().SetInt("Slot10", 1);
}

void MyAdsScript::CheckDeviceRam() {
    // Both flags are static, so a call on one instance sets them for all readers of the class.
    CreateQualityChanger::ClassifyRam(engine::Device().systemMemoryMB, lowDevice, twoGbRam);
}

}  // namespace game
