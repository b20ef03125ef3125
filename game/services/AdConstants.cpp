/*
 * Answers whether ads and menus may be shown, from two kinds of state. Choices that outlast a run,
 * such as ads turned off, the app rated and the session count, live in the preference store, while
 * the remaining switches are in memory and go back to their defaults through ResetSwitches.
 */
#include "game/services/AdConstants.h"

#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdController.h"
#include "game/services/AdsIds.h"
#include "game/services/KelmAdmobManager.h"

namespace game {

namespace {

engine::PreferenceStore& Prefs() { return engine::Preferences(); }

}  // namespace

std::string AdConstants::packageName() { return AdsIds::PackageName; }

// A missing key reads as 1, so ads are on until disableAds stores 0.
bool AdConstants::shouldDisplayAds() { return Prefs().GetInt(AdsKey, 1) == 1; }

void AdConstants::disableAds() {
    Prefs().SetInt(AdsKey, 0);
    Prefs().Flush();
    // The stored flag only affects later checks, so banners already up are taken down here, in
    // whichever managers exist.
    if (AdController* ads = AdController::instance.Get()) ads->HideBannerAd(AdController::BannerAdTypes::BANNER);
    if (KelmAdmobManager* second = KelmAdmobManager::instance.Get()) second->DestroyBanner();
}

// Only sets the flag; it does not bring back a banner that disableAds removed.
void AdConstants::EnableAds() {
    Prefs().SetInt(AdsKey, 1);
    Prefs().Flush();
}

bool AdConstants::shouldDisplayRateMenu() { return Prefs().GetInt(RateKey, 1) == 1; }

void AdConstants::userHasRatedApp() {
    Prefs().SetInt(RateKey, 0);
    Prefs().Flush();
}

void AdConstants::CountGameSession() { Prefs().SetInt(GameSessionKey, getGameSession() + 1); }

int32_t AdConstants::getGameSession() { return Prefs().GetInt(GameSessionKey, 0); }

// With -1 the answer is yes every time, with 0 only while the count is 0, and otherwise on
// multiples: 2 allows counts 0, 2 and 4. Zero is handled first because the remainder by zero is
// undefined.
bool AdConstants::CanShowFirstAppOpen() {
    if (firstAppOpenSession == -1) return true;
    const int32_t sessions = getGameSession();
    if (firstAppOpenSession == 0) return sessions == 0;
    return sessions % firstAppOpenSession == 0;
}

bool AdConstants::isInternetReachable() {
    const engine::Reachability r = engine::Device().internetReachability;
    return r == engine::Reachability::ViaCarrier || r == engine::Reachability::ViaLocalNetwork;
}

bool AdConstants::GetInternetStatus() { return isInternetReachable(); }

bool AdConstants::checkPackageAppIsPresent(std::string_view) { return false; }

bool AdConstants::shouldDisplayCPMenu() { return Prefs().GetInt(CPMenuKey, 1) == 1; }

void AdConstants::EnableGC() {}

// The bold pair is nested inside the colour pair, so it closes first. The text is inserted as it
// is, without escaping.
std::string AdConstants::Colorize(std::string_view text, std::string_view color, bool bold) {
    std::string out = "<color=" + std::string(color) + ">";
    if (bold) out += "<b>";
    out += text;
    if (bold) out += "</b>";
    return out + "</color>";
}

void AdConstants::ForgetAdInFlight() { sawRewarded = resumeFromAds = IsAdWasShowing = false; }

// Touches memory only: the stored ad, rating and session entries keep their values.
void AdConstants::ResetSwitches() {
    shouldShowRateMenu = isfirstTime = isAdmobSDKInitilized = isLowEndDevice = limitAds = false;
    showBannerAd = showAdaptiveBannerAd = showNativeBannerAd = showStaticAd = showInterstitialAd = true;
    showRewardedAd = showRewardedInterstitialAd = showApplovinAppOpen = showAdmobAppOpen = true;
    adDelay = 1;
    AdDelayReward = 2;
    sawRewarded = resumeFromAds = IsAdWasShowing = isUiOverNgui = showAppOpenAfterAd = false;
    firstAppOpenSession = 2;
    currentState = States::OnGameOver;
}

}  // namespace game
