/*
 * Exercises the ad layer's local parts: full-screen house cards, the banner picture, the single
 * ads object, attribution, the test panel and a few small components. Most tests build just the
 * objects they need and call the components directly; those that show rewarded videos first call
 * MakeServices. Card callbacks are held in a static member, so the fixture clears it after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalAttribution.h"
#include "engine/ui/Image.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsWorld.h"
#include "game/services/OfflineAdsFullscreen.h"
#include "game/services/adparts/AdsPrefabController.h"
#include "game/services/adparts/AdsProfiler.h"
#include "game/services/adparts/OfflineAdsBanner.h"
#include "game/services/adparts/SmallAdComponents.h"
#include "game/services/adparts/TenjinSdkInitializer.h"
#include "game/services/adparts/TestingAds.h"

using namespace game;

namespace {

class OfflineAdsTest : public testing_support::AdsWorld {
protected:
    void TearDown() override {
        // The callback is static and may hold references to a finished test's local variables, so
        // it must not survive into the next test.
        OfflineAdsFullscreen::callback = nullptr;
        AdsWorld::TearDown();
    }
    engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
};

// Nothing in the game shows a card yet: shown directly, as a house-ad screen would.
TEST_F(OfflineAdsTest, ACardCanBeClosedFiveRealSecondsAfterItShowedEvenPausedAndReportsSkippedOnce) {
    engine::SceneObject& screen = world->CreateObject("HouseAds");
    engine::SceneObject& cardObject = Child("Card", screen);
    engine::SceneObject& close = Child("Close", cardObject);
    engine::SceneObject& other = Child("Other Card", screen);
    other.AddComponent<OfflineAdsFullscreen>();
    Child("Hidden Card", screen).AddComponent<OfflineAdsFullscreen>();
    world->Find("HouseAds/Hidden Card")->SetActive(false);
    auto* card = cardObject.AddComponent<OfflineAdsFullscreen>();
    card->CloseButton.Reset(&close);
    // The parent starts switched off, so ShowAd has to switch on the screen as well as the card
    // for the card to be visible.
    screen.SetActive(false);

    std::vector<AdsResult> results;
    card->ShowAd([&](AdsResult r) { results.push_back(r); });
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_TRUE(cardObject.ActiveInHierarchy());
    EXPECT_FALSE(close.ActiveSelf());
    GameplayUtils::PauseGame("house ad");
    // 4.9 and then 0.2 seconds put the checks on either side of the five-second mark. The pause is
    // in force throughout, so a timer on game time would never reach it.
    Seconds(4.9f);
    EXPECT_FALSE(close.ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(close.ActiveSelf()) << "real time runs while play is paused";
    GameplayUtils::ResumeGame("house ad");

    card->CloseButtonClick();
    // The second click finds the callback already used up: results must still hold a single
    // Skipped.
    card->CloseButtonClick();
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Skipped});
    EXPECT_FALSE(close.ActiveSelf());
    EXPECT_FALSE(cardObject.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_TRUE(screen.ActiveSelf()) << "the cards go, not their parent";
}

TEST_F(OfflineAdsTest, ACallbackThatShowsACardAgainKeepsItsNewCallback) {
    engine::SceneObject& screen = world->CreateObject("HouseAds");
    auto* card = Child("Card", screen).AddComponent<OfflineAdsFullscreen>();
    int first = 0, second = 0;
    // The card is shown again from inside its own callback. The old callback must be let go before
    // it is called; clearing it afterwards would wipe the one just set, and second would stay 0.
    card->ShowAd([&](AdsResult) {
        ++first;
        card->ShowAd([&](AdsResult) { ++second; });
    });
    // Closing by call does not wait for the five seconds; the delay governs only when the close
    // button appears. This card has no button assigned at all.
    card->CloseButtonClick();
    EXPECT_EQ(first, 1);
    // The new showing must also survive the rest of the outer close, which would otherwise hide
    // the card again.
    EXPECT_TRUE(card->Owner().ActiveSelf());
    card->CloseButtonClick();
    EXPECT_EQ(second, 1);
}

TEST_F(OfflineAdsTest, TheBannerPictureFollowsLandscapeLeftAndPortraitOnly) {
    auto land = std::make_shared<engine::Sprite>();
    auto port = std::make_shared<engine::Sprite>();
    engine::SceneObject& o = world->CreateObject("Banner");
    engine::Image* image = o.AddComponent<engine::Image>();
    auto* banner = o.AddComponent<OfflineAdsBanner>();
    banner->Land = land;
    banner->Port = port;
    using O = engine::ScreenOrientation;
    // The rows run in order on one banner, so each starts with the picture the row before left.
    // LandscapeRight comes while land is showing and must still show it; the last row proves that
    // the picture can change back from port.
    const struct {
        O orientation;
        engine::SpritePtr expected;
    } cases[] = {{O::LandscapeLeft, land}, {O::LandscapeRight, land}, {O::Portrait, port}, {O::PortraitUpsideDown, port}, {O::Unknown, port},
                 {O::AutoRotation, port}, {O::LandscapeLeft, land}};
    for (const auto& c : cases) {
        banner->SetOrientation(c.orientation);
        EXPECT_EQ(image->GetSprite(), c.expected) << engine::EnumName(c.orientation);
    }
    world->CreateObject("Bare").AddComponent<OfflineAdsBanner>()->SetOrientation(O::Portrait);  // no image: nothing
}

TEST_F(OfflineAdsTest, OneAdsObjectPerRunAndTheFlagThatAdsAreEnabled) {
    engine::SceneObject& first = world->CreateObject("Ads");
    first.AddComponent<AdsPrefabController>();
    engine::SceneObject& second = world->CreateObject("Ads");
    second.AddComponent<AdsPrefabController>();
    // After one frame the first object has moved to the persistent scene and only one controller
    // is left, although both objects bear the same name.
    Frames(1);
    EXPECT_EQ(first.GetScene(), &world->PersistentScene());
    EXPECT_EQ(world->FindObjectsOfType<AdsPrefabController>().size(), 1u);
    // Destroying the surviving object must also clear the static created mark, or no later ads
    // object could take its place.
    world->DestroyImmediate(&first);
    EXPECT_FALSE(AdsPrefabController::created) << "the next one takes over";

    EXPECT_TRUE(AdsProfiler::AdsEnabled());
    AdsProfiler::SetAdsEnabled(false);
    EXPECT_FALSE(AdsProfiler::AdsEnabled());
}

TEST_F(OfflineAdsTest, AttributionConnectsForThePlayStoreAndHearsTheMediationsRevenue) {
    engine::SceneObject& services = MakeServices();
    engine::LogCapture log;
    auto* attribution = services.AddComponent<TenjinSdkInitializer>();
    Frames(1);
    EXPECT_EQ(TenjinSdkInitializer::initializer.Get(), attribution);
    engine::LocalAttribution::Handle* handle = Services().LocalInstallAttribution()->Last();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(attribution->instance.get(), handle);
    EXPECT_TRUE(handle->Connected());
    EXPECT_EQ(handle->Store(), engine::AppStoreType::googleplay);
    EXPECT_TRUE(log.Contains("Local attribution: connected for the store googleplay"));
    // The search makes sense only for a key that is set, since an empty text is found in any
    // string.
    if (!AdsIds::TenjinKey.empty()) {
        EXPECT_FALSE(log.Contains(AdsIds::TenjinKey)) << "the key stays out of the log";
    }
    // The attribution code is never called here: the shown video alone must bring the impression
    // to its handle, through the mediation's revenue report.
    AdsManager::ShowRewardedVideo("Health_btn", [] {});
    Frames(2);
    EXPECT_EQ(handle->Impressions(), 1);
}

TEST_F(OfflineAdsTest, TheTestPanelShowsTheLatestLogLineAndDrivesTheAdLayer) {
    MakeServices();
    engine::SceneObject& panel = world->CreateObject("TestPanel");
    engine::Text* text = world->CreateObject("Debug").AddComponent<engine::Text>();
    text->FontSize = 18;
    // The panel is off while the component is added and given its text, so debugText is already
    // set when the panel first comes on and the font size of 18 can be read from it.
    panel.SetActive(false);
    auto* testing = panel.AddComponent<TestingAds>();
    testing->debugText.Reset(text);
    panel.SetActive(true);
    EXPECT_EQ(testing->textSize, 18);
    engine::LogCapture log;
    testing->CheckAndShowRewardedAd();
    Frames(1);
    // The exact match shows that the text holds only the latest line, with the line break that
    // opens it, and not a growing log.
    EXPECT_EQ(text->GetText(), "\n======================================\n========== Rewarded Ad Available ==========");
    testing->ShowRewardedAd();
    // Eight seconds cover the whole video. Nothing here calls Close, so the ad has to finish by
    // itself before the watched line is logged.
    Seconds(8.f);
    EXPECT_TRUE(log.Contains("Rewarded Ad Watched"));
    panel.SetActive(false);
    const std::string before = text->GetText();
    // Logged while the panel is off. Were the panel still listening, this line would replace the
    // text once it came back on.
    engine::Log::Info("after the panel closed");
    panel.SetActive(true);
    Frames(1);
    EXPECT_EQ(text->GetText(), before) << "no line is kept while the panel is off";
}

TEST_F(OfflineAdsTest, TheSmallComponents) {
    engine::LogCapture log;
    world->CreateObject("Button").AddComponent<RewardedAds>()->Click();
    EXPECT_TRUE(log.Contains("Show Reward Ad"));
    engine::SceneObject& root = world->CreateObject("Store Loading");
    // The component sits two levels below the root, so the check shows that destroyMe removes the
    // whole tree and not just its own object.
    engine::SceneObject& inner = Child("Inner", Child("Panel", root));
    inner.AddComponent<InAppLoadingMenu>()->destroyMe();
    // The frame gives the removal time to take effect before the lookup.
    Frames(1);
    EXPECT_EQ(world->Find("Store Loading"), nullptr);
}

}  // namespace
