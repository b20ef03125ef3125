// The rating prompt of the shipped city: after 65 s of play five stars ask for a rating; a
// finger on the third star thanks the player and the prompt comes back a minute after the
// thanks close; a finger on the fifth opens the store's review and the prompt never comes
// back, not even in the next run.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalStoreReview.h"
#include "engine/services/OutsideServices.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class RateUsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("rate-us-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        WithoutAdBreaks();
    }
    bool Shown(const char* path) {
        SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    int GoldStars() {
        int n = 0;
        for (const char* star : {"Star1", "Star2", "Star3", "Star4", "Star5"})
            n += Shown((std::string("RateUs/Background/Panel/") + star + "/Gold").c_str()) ? 1 : 0;
        return n;
    }
};

TEST_F(RateUsPlayTest, ThreeStarsThankAndAskAgainFiveStarsOpenTheReviewForGood) {
    Frames(1);
    EXPECT_FALSE(Shown("RateUs/Background"));
    ASSERT_TRUE(FramesUntil(3400, [&] { return Shown("RateUs/Background/Panel"); }));
    // 65 s of 20 ms frames, summed in single precision.
    EXPECT_NEAR(Time::GameTime(), 65.0, 0.05);
    EXPECT_EQ(GoldStars(), 0);

    Tap("RateUs/Background/Panel/Star3");
    EXPECT_EQ(GoldStars(), 3);
    ASSERT_TRUE(FramesUntil(50, [&] { return Shown("RateUs/Background/ThankYou"); }));
    EXPECT_FALSE(Shown("RateUs/Background/Panel"));
    Tap("RateUs/Background/ThankYou/Close");
    EXPECT_FALSE(Shown("RateUs/Background"));

    // The remote period, a minute by default.
    Frames(2900);
    EXPECT_FALSE(Shown("RateUs/Background"));
    ASSERT_TRUE(FramesUntil(200, [&] { return Shown("RateUs/Background/Panel"); }));
    EXPECT_EQ(GoldStars(), 0);

    LocalStoreReview& store = *OutsideServices::Of(*world).LocalReview();
    Tap("RateUs/Background/Panel/Star5");
    EXPECT_EQ(GoldStars(), 5);
    ASSERT_TRUE(FramesUntil(100, [&] { return world->Find("RateUs") == nullptr; }));
    EXPECT_EQ(store.Requests(), 1);
    EXPECT_EQ(store.Launches(), 1);
    EXPECT_EQ(Preferences().GetInt("RateUsPopup_IsRated", 0), 1);

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    Frames(2);
    EXPECT_EQ(world->Find("RateUs"), nullptr);
}

}  // namespace
