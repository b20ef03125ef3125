// A help accepted plays the (local) rewarded video: closed early or not available it answers
// the caller false and grants nothing; watched to its end it grants and answers true.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/services/AdsWorld.h"
#include "game/services/HelpfulAds.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/UniversalYesNoPanel.h"

using namespace game;

namespace {

class HelpVideoTest : public testing_support::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        MakeServices();
        // The network leaves a shown video open until the test calls Close, so each test picks the
        // moment of closing and can look at the state in between.
        Network().Settings().closesByItself = false;
        world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        engine::SceneObject& root = world->CreateObject("YesNo");
        engine::SceneObject& content = world->CreateObject("Content");
        content.GetTransform().SetParent(&root.GetTransform(), false);
        panel = root.AddComponent<UniversalYesNoPanel>();
        panel->Content.Reset(content.AddComponent<engine::RectLayout>());
        engine::SceneObject& helpsObject = world->CreateObject("Helps");
        engine::SceneObject& money = world->CreateObject("Money");
        money.GetTransform().SetParent(&helpsObject.GetTransform(), false);
        money.AddComponent<MoneyAds>()->Message = "MONEY?";
        helps = helpsObject.AddComponent<HelpfullAdsManager>();
        PlayerInfoManager::SetMoney(0);
    }
    // Runs one offer from question to consent. The callback keeps a reference to the vector, so
    // the vector must outlive any late answer. A failed assert leaves only this helper, not the
    // calling test.
    void Accept(std::vector<bool>& answers) {
        helps->OfferAssistance(HelpfullAdsType::Money, [&answers](bool a) { answers.push_back(a); });
        ASSERT_TRUE(panel->IsShown());
        panel->YesClick();
    }

    UniversalYesNoPanel* panel = nullptr;
    HelpfullAdsManager* helps = nullptr;
};

TEST_F(HelpVideoTest, OnlyAWatchedVideoGrantsTheHelp) {
    // One vector for each offer, so a second answer to an earlier caller would show up in its own
    // vector.
    std::vector<bool> early, none, watched;
    Accept(early);
    ASSERT_TRUE(Network().Shown());
    EXPECT_EQ(Network().Shown()->placement, "Help_Money");
    // One second is too short to count as watched, so this close must answer false.
    Seconds(1.f);
    Network().Close();
    EXPECT_EQ(early, std::vector<bool>{false});
    EXPECT_FALSE(GameplayUtils::AnyPause());
    // At once again: the next video has not loaded yet.
    Accept(none);
    EXPECT_EQ(none, std::vector<bool>{false});
    EXPECT_EQ(PlayerInfoManager::Money(), 0);

    // Four seconds give the next video time to load, which the refused offer above did not have.
    Seconds(4.f);
    Accept(watched);
    ASSERT_TRUE(Network().Shown());
    // Six seconds take the video past its end, yet the answer and the release of the pause wait
    // for Close.
    Seconds(6.f);
    EXPECT_TRUE(watched.empty()) << "not while the video is on";
    EXPECT_TRUE(GameplayUtils::IsPausedBy(HelpfullAdsManager::VideoPauseToken));
    Network().Close();
    EXPECT_EQ(watched, std::vector<bool>{true});
    EXPECT_FALSE(GameplayUtils::AnyPause());
    // Money started at 0 in SetUp, so 300 is exactly one grant: the two refused offers added
    // nothing.
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    EXPECT_EQ(early.size() + none.size(), 2u) << "the earlier callers heard nothing more";
}

}  // namespace
