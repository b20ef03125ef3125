/*
 * Takes one bottom banner through its life: the network starts, its answer is brought to the main
 * thread, and RequestBanner builds a hidden banner that the show and hide calls then act on. A
 * start banner asked for too early is remembered in startBannerWaiting_ and released by
 * RequestBanner. While there is no banner, showing, hiding and destroying leave the view alone, so
 * callers need not check for one.
 */
#include "game/services/KelmAdmobManager.h"

#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/MainThreadExecuter.h"
#include "game/services/AdConstants.h"
#include "game/services/AdsIds.h"
#include "game/services/AdsManager.h"
#include "game/services/CountryChecker.h"

ENGINE_REGISTER_COMPONENT(game::KelmAdmobManager, "KelmAdmobManager");

namespace game {

using engine::Log;

engine::BannerNetwork& KelmAdmobManager::Network() const { return engine::OutsideServices::Of(Owner().GetWorld()).BannerNetwork(); }

void KelmAdmobManager::OnCreate() {
    mainThread_ = std::this_thread::get_id();
    // The first manager keeps the place: a later one does not replace it, and OnDestroy empties
    // the reference only for the manager that holds it.
    if (!instance.Get()) instance.Reset(this);
}

void KelmAdmobManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void KelmAdmobManager::InitializeAdMob() {
    if (CountryChecker::russiaCountry) return;
    Log::Info("Initializing AdMob...");
    try {
        // The network may answer from its own thread: the banner is made on the main one, and
        // not at all once this manager has gone.
        Network().Initialize([self = engine::Ref<KelmAdmobManager>(this), main = mainThread_] {
            MainThreadExecuter::RunOn(main, [self] {
                KelmAdmobManager* manager = self.Get();
                if (!manager) return;
                Log::Info("AdMob initialized.");
                manager->RequestBanner();
            });
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("AdMob initialization failed: ") + e.what());
    }
}

void KelmAdmobManager::SubscribeHandlers(engine::Banner& banner) {
    // Owned by this manager: the handlers leave with it. They only log, so any thread will do.
    banner.OnBannerAdLoaded.Add(this, [] { Log::Info("Banner loaded."); });
    banner.OnBannerAdLoadFailed.Add(this, [](const std::string& message) { Log::Error("Banner failed to load: " + message); });
    banner.OnAdFullScreenContentOpened.Add(this, [] { Log::Info("Banner opened full screen content."); });
    banner.OnAdFullScreenContentClosed.Add(this, [] { Log::Info("Banner closed full screen content."); });
    banner.OnAdPaid.Add(this, [](const engine::BannerPaid& paid) {
        Log::Info("Banner paid: " + std::to_string(paid.valueMicros) + " " + paid.currencyCode);
    });
}

void KelmAdmobManager::RequestBanner() {
    // A repeated request replaces the banner. The old one is destroyed first, so bannerView stays
    // none if the unit is empty or the network makes no banner.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    if (AdsIds::AdmobBannerKey.empty()) {
        Log::Warning("This build has no banner unit for the second network: no banner is made");
        return;
    }
    engine::BannerNetwork& network = Network();
    const engine::BannerSize size = network.AnchoredAdaptiveSize(network.FullWidth());
    bannerView = network.CreateBanner(AdsIds::AdmobBannerKey, size, engine::BannerPosition::Bottom);
    if (!bannerView) return;
    SubscribeHandlers(*bannerView);
    bannerView->LoadAd();
    // Hidden before the waiting start banner is released: in the other order this call would hide
    // the start banner again.
    bannerView->Hide();
    if (startBannerWaiting_) {
        startBannerWaiting_ = false;
        AdsManager::ShowBannerAD("BannerOnStart");
    }
}

void KelmAdmobManager::ShowStartBanner() {
    if (bannerView)
        AdsManager::ShowBannerAD("BannerOnStart");
    else
        startBannerWaiting_ = true;
}

void KelmAdmobManager::ShowBanner() {
    // Whether ads may be shown is asked at each call and not when the banner is made, so a change
    // in between counts.
    if (AdConstants::shouldDisplayAds() && bannerView) bannerView->Show();
}

void KelmAdmobManager::HideBanner() {
    // A hide asked before the banner exists stands for the start banner too.
    startBannerWaiting_ = false;
    if (bannerView) bannerView->Hide();
}

void KelmAdmobManager::DestroyBanner() {
    // The waiting start banner is given up too; otherwise a later RequestBanner would show the new
    // banner unasked.
    startBannerWaiting_ = false;
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

}  // namespace game
