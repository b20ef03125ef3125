/*
 * Checks the helper that tells whether it was already asked in the current frame and counts the
 * physics steps of that frame.
 */
#include <gtest/gtest.h>

#include "game/runtime/OneFrameFixedUpdate.h"
#include "support/TestWorld.h"

namespace {

// Counts its physics steps per rendered frame.
struct StepCounter : engine::Component {
    game::OneFrameFixedUpdate counter;
    void OnPhysicsStep() override { counter.IsSameFrameCountFrame(); }
};

using OneFrameFixedUpdateTest = testing_support::WorldTest;

TEST_F(OneFrameFixedUpdateTest, CountsThePhysicsStepsOfEachFrame) {
    auto* steps = world->CreateObject("Steps").AddComponent<StepCounter>();
    struct Case {
        float frame;
        int counted;
    };
    // Physics steps last 0.02 s, so a frame of 0.06 s holds three. The same counter serves all
    // cases, so its count must restart with each frame.
    for (Case c : {Case{0.06f, 3}, Case{0.02f, 1}, Case{0.1f, 5}}) {
        Frames(1, c.frame);
        EXPECT_EQ(steps->counter.FixedCounts(), c.counted) << "frame of " << c.frame << " s";
    }
}

TEST_F(OneFrameFixedUpdateTest, SameFrameTestCountsOnlyWhenAskedTo) {
    Frames(1);
    game::OneFrameFixedUpdate counting, plain;
    EXPECT_FALSE(counting.IsSameFrameCountFrame());
    EXPECT_TRUE(counting.IsSameFrameCountFrame());
    EXPECT_EQ(counting.FixedCounts(), 2);
    EXPECT_FALSE(plain.IsSameFrame());
    EXPECT_TRUE(plain.IsSameFrame());
    EXPECT_EQ(plain.FixedCounts(), 1);
    // In a new frame the first question answers false and the count of 2 falls back to 1, even
    // when asked through IsSameFrame.
    Frames(1);
    EXPECT_FALSE(counting.IsSameFrame());
    EXPECT_EQ(counting.FixedCounts(), 1);
}

}  // namespace
