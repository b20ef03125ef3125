/*
 * Checks how a player's exit lets the ad board fetch a new ad after a wait of about seven seconds.
 * The board and the handler sit on one object, and the tests call their trigger methods directly,
 * so no collider has to move. Entering makes the board show an ad; leaving starts the handler's
 * wait, at whose end the board fetches on entry again. The wait runs on scaled game time and is
 * lost when the object is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/NativeAdBoard.h"
#include "engine/services/OutsideServices.h"
#include "game/services/secondnetwork/NativeAdExitHandler.h"
#include "support/TestWorld.h"

namespace {

class NativeAdExitHandlerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Two different headlines, so a fresh fetch can be told from the ad already shown.
        testing_support::WriteFile(contentDir, "Resources/Ads/HouseAds.json", R"({"ads": [{"headline": "FIRST"}, {"headline": "SECOND"}]})");
        engine::SceneObject& o = world->CreateObject("Board");
        board = o.AddComponent<engine::NativeAdBoard>();
        handler = o.AddComponent<game::NativeAdExitHandler>();
        engine::SceneObject& hero = world->CreateObject("Hero");
        hero.SetTag("Player");
        player = hero.AddComponent<engine::BoxCollider>();
        car = world->CreateObject("Car").AddComponent<engine::BoxCollider>();
        Frames(1);
    }
    // Rounds to whole frames at 60 a second: 6.9 gives 414 and 0.2 gives 12, so the two waits of
    // the first test end at 426 frames, just past the 420 of seven seconds.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    engine::NativeAdBoard* board = nullptr;
    game::NativeAdExitHandler* handler = nullptr;
    engine::Collider* player = nullptr;
    engine::Collider* car = nullptr;
};

TEST_F(NativeAdExitHandlerTest, TheBoardFetchesAgainSevenSecondsAfterThePlayerLeft) {
    EXPECT_EQ(handler->nativeAdHolder.Get(), board) << "the board of its own object";
    engine::LogCapture log;
    board->OnTriggerBegin(*player);
    Frames(2);
    ASSERT_NE(board->Shown(), nullptr);
    EXPECT_TRUE(log.Contains("Ad impression event received!"));
    handler->OnTriggerEnd(*car);  // not the player: nothing
    handler->OnTriggerEnd(*player);
    Seconds(6.9f);
    EXPECT_FALSE(board->FetchesOnEntry());
    EXPECT_FALSE(log.Contains("ResetTriggerByColliderAdFetchCondition"));
    Seconds(0.2f);
    EXPECT_TRUE(board->FetchesOnEntry());
    EXPECT_TRUE(log.Contains("ResetTriggerByColliderAdFetchCondition"));
    board->OnTriggerBegin(*player);
    Frames(2);
    EXPECT_EQ(board->Shown()->headline, "SECOND") << "the next visit shows a fresh ad";
}

TEST_F(NativeAdExitHandlerTest, TheWaitCountsGameTimeAndEndsWithTheHandlersObject) {
    board->OnTriggerBegin(*player);
    Frames(2);
    handler->OnTriggerEnd(*player);
    world->GetClock().timeScale = 0.f;
    Seconds(8.f);
    EXPECT_FALSE(board->FetchesOnEntry()) << "paused play does not count";
    world->GetClock().timeScale = 1.f;
    // Time runs again here, so only the switched-off object can explain why eight more seconds
    // bring no fetch. Switching it back on does not resume the wait.
    handler->Owner().SetActive(false);
    Seconds(8.f);
    handler->Owner().SetActive(true);
    EXPECT_FALSE(board->FetchesOnEntry()) << "the wait ended with its object";
}

}  // namespace
