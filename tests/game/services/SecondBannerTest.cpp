/*
 * Follows the second network's banner from start to removal. InitializeAdMob starts the network,
 * which makes a hidden banner a little later; ShowBanner reveals it, HideBanner hides it, and a
 * new request replaces it with another hidden one. A start banner asked for too early waits for
 * the banner to be made, unless a hide comes first. With the country flag set, the second network
 * is left alone and the mediation service shows its banner instead. Simulated time has to pass
 * between a start or a request and the checks on what it brought.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/services/LocalBannerNetwork.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"
#include "game/services/secondnetwork/GoogleAppTrackingConstants.h"

using namespace game;

namespace {

class SecondBannerTest : public testing_support::AdsWorld {
protected:
    engine::LocalBannerNetwork& Banners() { return *Services().LocalBannerNetwork(); }
    // The manager keeps its banner by a more general type. The cast holds because these tests run
    // on the local network, whose banners are LocalBanner; without a banner it yields null, which
    // Visible tests first.
    const engine::LocalBanner* Banner() const { return static_cast<const engine::LocalBanner*>(second->bannerView.get()); }
    bool Visible() const { return Banner() && Banner()->Visible(); }
    // The second network started and its banner made.
    void Start() {
        second->InitializeAdMob();
        Seconds(0.1f);
        // A fatal failure here ends Start only, not the test that called it.
        ASSERT_NE(Banner(), nullptr);
    }
    static size_t Count(const engine::LogCapture& log, const std::string& text) {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines()) n += line.text == text;
        return n;
    }
};

TEST_F(SecondBannerTest, WithTheCountryFlagSetNoCallReachesTheSecondNetwork) {
    MakeServices();
    // Set before the network is started, because the start itself must be held back too.
    CountryChecker::russiaCountry = true;
    engine::LogCapture log;
    second->InitializeAdMob();
    AdsManager::ShowBannerAD("banner");
    AdsManager::HideBannerAD();
    AdsManager::ShowBannerAD("banner");
    // Long enough for a network started by mistake to make its banner, so the empty list below
    // means something.
    Seconds(2.f);
    EXPECT_FALSE(log.Contains("Initializing AdMob..."));
    EXPECT_FALSE(Banners().IsInitialized());
    EXPECT_TRUE(Banners().Banners().empty());
    EXPECT_EQ(second->bannerView, nullptr);
    EXPECT_TRUE(controller->isBannerAdShowing) << "the mediation service's banner serves instead";
}

TEST_F(SecondBannerTest, TheBannerIsMadeHiddenAcrossTheBottomAndShowsOnlyWhenAsked) {
    MakeServices();
    engine::LogCapture log;
    second->ShowBanner();  // before any banner: nothing
    EXPECT_EQ(second->bannerView, nullptr);
    second->InitializeAdMob();
    EXPECT_TRUE(log.Contains("Initializing AdMob..."));
    Seconds(2.f);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_TRUE(log.Contains("AdMob initialized."));
    EXPECT_TRUE(log.Contains("Banner loaded."));
    EXPECT_EQ(Banner()->unit, AdsIds::AdmobBannerKey);
    EXPECT_EQ(Banner()->position, engine::BannerPosition::Bottom);
    // The width comes from the network's full width, not from a fixed banner size.
    EXPECT_EQ(Banner()->size.width, Banners().FullWidth());
    EXPECT_FALSE(Visible()) << "made hidden, until the next show request";

    second->ShowBanner();
    Seconds(0.1f);
    EXPECT_TRUE(Visible());
    // The paid event comes with the first showing, so it is checked only after the banner was
    // revealed.
    EXPECT_TRUE(log.Contains("Banner paid: 0 USD"));
    second->HideBanner();
    EXPECT_FALSE(Visible());

    // A new request replaces the banner: the old one goes, the new one is hidden.
    second->ShowBanner();
    const engine::LocalBanner* old = Banner();
    second->RequestBanner();
    // The mark is read before time moves on. After the wait the network holds one banner, and the
    // old pointer serves only as an address to compare.
    EXPECT_TRUE(old->destroyed);
    Seconds(2.f);
    EXPECT_NE(Banner(), old);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Banners().Banners().size(), 1u) << "the old banner was let go";
}

TEST_F(SecondBannerTest, WithoutTheAdsKeyShowsAreIgnoredWhileHideAndDestroyStillWork) {
    MakeServices();
    Start();
    second->ShowBanner();
    Seconds(2.f);
    ASSERT_TRUE(Visible());
    // Switches ads off by the stored key alone, while the banner is up. Hiding still has to work
    // in this state, or the visible banner could not be taken down.
    engine::Preferences().SetInt(AdConstants::AdsKey, 0);
    second->HideBanner();
    EXPECT_FALSE(Visible());
    second->ShowBanner();
    Seconds(0.1f);
    EXPECT_FALSE(Visible());
    const engine::LocalBanner* banner = Banner();
    second->DestroyBanner();
    EXPECT_TRUE(banner->destroyed);
    EXPECT_EQ(second->bannerView, nullptr);
    second->DestroyBanner();  // none: nothing
    second->HideBanner();

    // Switching ads off destroys the second network's banner too.
    engine::Preferences().SetInt(AdConstants::AdsKey, 1);
    // The network is already running, so the request makes its banner at once, without a wait. The
    // key was put back to 1 first.
    second->RequestBanner();
    ASSERT_NE(second->bannerView, nullptr);
    AdConstants::disableAds();
    EXPECT_EQ(second->bannerView, nullptr);
}

TEST_F(SecondBannerTest, AFailedStartAndAFailedLoadAreLoggedAsErrors) {
    MakeServices();
    engine::LogCapture log;
    Banners().Settings().failStart = true;
    second->InitializeAdMob();
    EXPECT_TRUE(log.Contains("AdMob initialization failed: the local banner network was told not to start"));
    EXPECT_EQ(second->bannerView, nullptr);
    // A failed start does not block another attempt: the second call starts the network, and this
    // time it is the load that fails.
    Banners().Settings().failStart = false;
    Banners().Settings().failLoads = true;
    second->InitializeAdMob();
    Seconds(2.f);
    EXPECT_TRUE(log.Contains("Banner failed to load: the local network was told to fail"));
    // A show request for a banner that never loaded must not make it visible.
    second->ShowBanner();
    Seconds(0.1f);
    EXPECT_FALSE(Visible());
}

TEST_F(SecondBannerTest, AManagerGoneWhileTheNetworkStartsMakesNoBanner) {
    MakeServices();
    second->InitializeAdMob();
    // Destroyed between the start call and its answer, so the answer arrives with no manager left
    // to make a banner.
    world->DestroyImmediate(&second->Owner());
    // The fixture's pointer is cleared so that nothing reaches the destroyed component through it.
    second = nullptr;
    Seconds(2.f);
    EXPECT_TRUE(Banners().Banners().empty());
    EXPECT_EQ(KelmAdmobManager::instance.Get(), nullptr);
}

// The start banner is asked for as the remote settings arrive, while the second network is
// only starting: it shows once the banner has been made, once per run.
TEST_F(SecondBannerTest, TheStartBannerOutsideTheCountryShowsOnceTheBannerIsMade) {
    MakeServices(false);
    Frames(1);
    controller->showBannerOnIntialization = true;
    engine::LogCapture log;
    analytics->FetchFireBase();
    Seconds(2.f);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Count(log, "======================= Show Admob Banner ======================="), 1u);
    // The flag is used up by the showing, which keeps the later fetch from asking for the banner
    // again.
    EXPECT_FALSE(controller->showBannerOnIntialization);

    // A later fetch makes a new banner, hidden; the start banner is not shown again.
    analytics->FetchFireBase();
    Seconds(2.f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Count(log, "======================= Show Admob Banner ======================="), 1u);
}

TEST_F(SecondBannerTest, AHideBeforeTheBannerIsMadeCancelsTheWaitingStartBanner) {
    MakeServices(false);
    Frames(1);
    controller->showBannerOnIntialization = true;
    analytics->FetchFireBase();
    Frames(1);
    // Frames until the settings arrive: the network starts, the start banner waits.
    for (int i = 0; i < 10 && !second->StartBannerWaiting(); ++i) Frames(1);
    ASSERT_TRUE(second->StartBannerWaiting());
    AdsManager::HideBannerAD();
    Seconds(2.f);
    // The hide cancels the showing, not the banner: it is still made, and stays hidden.
    ASSERT_NE(Banner(), nullptr);
    EXPECT_FALSE(Visible());
}

TEST_F(SecondBannerTest, InTheCountryTheStartBannerIsTheMediationServicesAtOnce) {
    MakeServices();
    CountryChecker::russiaCountry = true;
    controller->showBannerOnIntialization = true;
    engine::LogCapture log;
    analytics->FetchFireBase();
    Seconds(2.f);
    EXPECT_TRUE(log.Contains("======================= Show Max Banner ======================="));
    // at() throws when no view was made under this unit, which fails the test as well.
    EXPECT_EQ(Network().Views().at(AdsIds::BannerAdUnitId).placement, "BannerOnStart");
    EXPECT_EQ(second->bannerView, nullptr);
}

TEST_F(SecondBannerTest, TheAppTrackingAnswerIsStoredAsOneOrZero) {
    EXPECT_FALSE(GoogleAppTrackingConstants::hasShownGpAppTrackiing()) << "never asked";
    GoogleAppTrackingConstants::setAppTracking(true);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::Preferences().GetInt("GoogleAppTracking", -1), 1);
    EXPECT_TRUE(GoogleAppTrackingConstants::hasShownGpAppTrackiing());
    GoogleAppTrackingConstants::setAppTracking(false);
    EXPECT_EQ(engine::Preferences().GetInt("GoogleAppTracking", -1), 0);
    // A stored refusal reads the same as never having been asked.
    EXPECT_FALSE(GoogleAppTrackingConstants::hasShownGpAppTrackiing());
}

}  // namespace
