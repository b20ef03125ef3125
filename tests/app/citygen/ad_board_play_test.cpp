// The billboard on the facade by the hero's start: walking up to it puts up the first of the
// game's house ads; after he has walked away and 7 s have passed, his next visit shows the next.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "GameSceneFixture.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalNativeAds.h"
#include "engine/services/NativeAdBoard.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Text.h"

namespace {

using citygen_testing::GameSceneTest;

class AdBoardPlayTest : public GameSceneTest {
protected:
    static constexpr int kStickFinger = 1;
    void SetUp() override {
        OpenGameScene("ad-board", 3u);
        if (HasFatalFailure()) return;
        Frames(10);
        hero = world->Find("Hero");
        engine::SceneObject* o = world->Find("Ad Board");
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(o, nullptr);
        board = o->GetComponent<engine::NativeAdBoard>();
        ASSERT_NE(board, nullptr);
    }
    // Walks the hero towards `target` until `done`, at most `limit` frames.
    template <class F>
    bool WalkUntil(const glm::vec3& target, int limit, F done) {
        bool ok = FramesUntil(limit, [&] {
            WalkTowards(kStickFinger, stickDown, stickCentre, hero->GetTransform().Position(), target);
            return done();
        });
        Push(kStickFinger, stickDown, stickCentre, "", 0.f, 0.f);
        return ok;
    }
    std::string Headline() const { return board->Headline ? board->Headline->GetText() : std::string(); }

    engine::SceneObject* hero = nullptr;
    engine::NativeAdBoard* board = nullptr;
    bool stickDown = false;
    engine::Vec2 stickCentre{};
};

TEST_F(AdBoardPlayTest, WalkingUpToTheBoardShowsAHouseAdAndTheNextVisitAnother) {
    ASSERT_EQ(Headline(), "ADVERTISE HERE");
    const glm::vec3 boardAt = board->GetTransform().Position();
    const glm::vec3 start = hero->GetTransform().Position();
    engine::LogCapture log;
    ASSERT_TRUE(WalkUntil(boardAt, 400, [&] { return board->Shown() != nullptr; }));
    EXPECT_EQ(Headline(), "THE GARAGE IS OPEN");
    EXPECT_EQ(board->Body->GetText(), "Keep the cars you take and tune them");
    EXPECT_TRUE(log.Contains("Ad impression event received!"));
    EXPECT_TRUE(board->Texts->ActiveSelf()) << "near enough to read";

    // Away again, and back before the 7 s: the same ad stays.
    ASSERT_TRUE(WalkUntil(start, 400, [&] { return glm::length(hero->GetTransform().Position() - start) < 1.f; }));
    EXPECT_FALSE(board->FetchesOnEntry());
    Frames(7 * 50 + 10);
    EXPECT_TRUE(log.Contains("ResetTriggerByColliderAdFetchCondition"));
    ASSERT_TRUE(board->FetchesOnEntry());
    ASSERT_TRUE(WalkUntil(boardAt, 400, [&] { return Headline() != "THE GARAGE IS OPEN"; }));
    EXPECT_EQ(Headline(), "DAILY BONUS");
    EXPECT_EQ(engine::OutsideServices::Of(*world).LocalHouseAds()->Impressions(), 2);
}

}  // namespace
