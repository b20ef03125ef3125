#include <gtest/gtest.h>

#include <vector>

#include "game/runtime/SlowUpdateProc.h"
#include "support/TestWorld.h"

namespace {

class SlowUpdateProcTest : public testing_support::WorldTest {
protected:
    // Ticks as an owner's physics-step hook would, with steps of `step` seconds.
    void Tick(game::SlowUpdateProc& timer, int ticks, float step = 0.02f) {
        world->GetClock().deltaTime = step;
        for (int i = 0; i < ticks; ++i) timer.ProceedOnFixedUpdate();
    }
};

TEST_F(SlowUpdateProcTest, CallsOnTheFirstTickAndThenEveryPeriodOfStepTime) {
    int calls = 0;
    game::SlowUpdateProc timer([&] { ++calls; }, 2.f);
    struct Check {
        int ticks, calls;
    };
    // Period 2 at steps of 0.02 s: the calls fall on tick 1 and about every 100 ticks after.
    int done = 0;
    for (Check c : {Check{1, 1}, Check{99, 1}, Check{103, 2}, Check{199, 2}, Check{203, 3}, Check{299, 3}}) {
        Tick(timer, c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(calls, c.calls) << "after " << c.ticks << " ticks";
    }
}

TEST_F(SlowUpdateProcTest, DeltaTimeIsThePeriodPlusTheOvershoot) {
    std::vector<float> deltas;
    game::SlowUpdateProc* self = nullptr;
    game::SlowUpdateProc timer([&] { deltas.push_back(self->DeltaTime()); }, 1.f);
    self = &timer;
    Tick(timer, 5, 0.3f);  // calls on tick 1 and on tick 5, with 1.2 s counted down
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_FLOAT_EQ(deltas[0], 1.f);
    EXPECT_NEAR(deltas[1], 1.2f, 1e-5);
}

TEST_F(SlowUpdateProcTest, CallbackThatChangesThePeriodSetsTheDistanceToItsNextCall) {
    int calls = 0;
    game::SlowUpdateProc* self = nullptr;
    game::SlowUpdateProc timer(
        [&] {
            ++calls;
            self->SetUpdateTime(0.5f);
        },
        10.f);
    self = &timer;
    Tick(timer, 1, 0.1f);
    EXPECT_EQ(timer.UpdateTime(), 0.5f);
    Tick(timer, 6, 0.1f);
    EXPECT_EQ(calls, 2) << "the next call came after 0.5 s, not 10 s";
}

}  // namespace
