// A guided purchase in the shipped game scene, by fingers: with a target item set, as a buy
// step sets it, the STORE button is marked; the store shows only the target's category and the
// bonuses, the moving highlight stands over the target's tab and, once that is open, over its
// button; selected, the BUY button is marked, and buying it credits it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/missions/tasks/BuyGameItemTask.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/UIHighlightsManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

constexpr const char* kShop = "UI/Canvas/Shop";

class StoreHighlightsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("store-highlights-play", 4u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
        SceneObject* cap = world->Find("Shop/Items/Cap");
        ASSERT_NE(cap, nullptr);
        target = cap->GetComponent<game::GameItem>();
        ASSERT_NE(target, nullptr);
        game::PlayerInfoManager::SetMoney(100000);
        game::PlayerInfoManager::SetGems(1000);
    }
    // Through the store to the cap, by fingers, and buys it.
    void BuyTheCapGuided() {
        ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/StoreButton"));
        ASSERT_TRUE(game::ShopManager::IsOpen());
        EXPECT_TRUE(GuideOver(std::string(kShop) + "/Categories/Outfits"));
        ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/Categories/Outfits").c_str()));
        ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/Elements/Outfits/Viewport/Content/Cap").c_str()));
        EXPECT_TRUE(Shown(std::string(kShop) + "/BuyPanel/BuyButton/Highlight"));
        ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/BuyPanel/BuyButton").c_str()));
    }
    bool Shown(const std::string& path) const {
        const SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Whether the moving highlight stands over the element at `path`.
    bool GuideOver(const std::string& path) const {
        const SceneObject* guide = world->Find(std::string(kShop) + "/Guide");
        const SceneObject* over = world->Find(path);
        return guide && over && guide->ActiveInHierarchy() &&
               glm::length(guide->GetTransform().Position() - over->GetTransform().Position()) < 1e-3f;
    }

    game::GameItem* target = nullptr;
};

TEST_F(StoreHighlightsPlayTest, TheMarksLeadThroughTheStoreToTheTargetAndItsPurchase) {
    game::UIHighlightsManager* guide = game::UIHighlightsManager::Instance();
    ASSERT_NE(guide, nullptr);

    // What a buy step does when it starts.
    guide->SetTargetItem(target);
    guide->ActivateShopButtonsHighlights(true);
    EXPECT_TRUE(Shown("UI/Canvas/Game/StoreButton/Highlight"));

    ASSERT_NO_FATAL_FAILURE(Tap("UI/Canvas/Game/StoreButton"));
    ASSERT_TRUE(game::ShopManager::IsOpen());
    EXPECT_FALSE(Shown(std::string(kShop) + "/Categories/Weapons")) << "only the target's category and the bonuses";
    EXPECT_FALSE(Shown(std::string(kShop) + "/Categories/Vehicles"));
    EXPECT_TRUE(Shown(std::string(kShop) + "/Categories/Bonuses"));
    EXPECT_TRUE(GuideOver(std::string(kShop) + "/Categories/Outfits"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/BuyPanel/BuyButton/Highlight"));

    ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/Categories/Outfits").c_str()));
    const std::string button = std::string(kShop) + "/Elements/Outfits/Viewport/Content/Cap";
    EXPECT_TRUE(GuideOver(button));
    ASSERT_NO_FATAL_FAILURE(Tap(button.c_str()));
    EXPECT_FALSE(Shown(std::string(kShop) + "/Guide"));
    EXPECT_TRUE(Shown(std::string(kShop) + "/BuyPanel/BuyButton/Highlight"));

    ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/BuyPanel/BuyButton").c_str()));
    EXPECT_TRUE(game::ShopManager::BoughtAlredy(*target));

    // What the step does when it ends; the close button's mark goes with the store.
    guide->ActivateShopButtonsHighlights(false);
    guide->SetTargetItem(nullptr);
    guide->ActivateExitShopButtonsHighlights(true);
    EXPECT_TRUE(Shown(std::string(kShop) + "/Categories/Weapons"));
    EXPECT_TRUE(Shown(std::string(kShop) + "/Close/Highlight"));
    ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/Close").c_str()));
    EXPECT_FALSE(game::ShopManager::IsOpen());
    EXPECT_FALSE(Shown(std::string(kShop) + "/Close/Highlight"));
    EXPECT_FALSE(Shown("UI/Canvas/Game/StoreButton/Highlight"));
}

// A mission's buy step: started, it marks the STORE button and targets its item; the purchase
// made by fingers completes the step (the store's purchase reaches the missions), and the marks
// are taken off, the close button's mark on until the store closes.
TEST_F(StoreHighlightsPlayTest, ABuyStepsGuidedPurchaseCompletesTheStep) {
    auto step = std::make_unique<game::BuyGameItemTask>();
    step->ItemID = target->ID;
    std::vector<std::unique_ptr<game::BaseTask>> steps;
    steps.push_back(std::move(step));
    auto mission = std::make_unique<game::Qwest>(std::move(steps));
    mission->Name = mission->QwestTitle = "Get a cap";
    game::Qwest* run = mission.get();
    std::vector<std::unique_ptr<game::Qwest>> missions;
    missions.push_back(std::move(mission));
    game::GameEventManager& events = game::GameEventManager::Instance();
    events.LoadQwests(std::move(missions), {run});
    events.StartQwest(run);
    Frames(2);
    ASSERT_FALSE(run->Completed());
    EXPECT_TRUE(Shown("UI/Canvas/Game/StoreButton/Highlight"));

    ASSERT_NO_FATAL_FAILURE(BuyTheCapGuided());
    EXPECT_TRUE(game::ShopManager::BoughtAlredy(*target));
    EXPECT_TRUE(run->Completed()) << "the purchase completes the step";
    EXPECT_FALSE(Shown("UI/Canvas/Game/StoreButton/Highlight"));
    EXPECT_TRUE(Shown(std::string(kShop) + "/Categories/Weapons")) << "every category is back";
    EXPECT_TRUE(Shown(std::string(kShop) + "/Close/Highlight"));
    ASSERT_NO_FATAL_FAILURE(Tap((std::string(kShop) + "/Close").c_str()));
    EXPECT_FALSE(Shown(std::string(kShop) + "/Close/Highlight"));
}

}  // namespace
