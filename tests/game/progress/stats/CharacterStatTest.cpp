/*
 * Checks the arithmetic of a character stat and what it tells its display. Change, SetAmount, Set
 * and Setup alter the value directly and refresh the display, and of these Change alone also
 * reports the amount, which is the cue to blink. DoFixedUpdate regenerates step by step and
 * refreshes on a timer instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/progress/stats/CharacterStat.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Records what the stat asks of its display.
struct RecordingDisplay : CharacterStatDisplay {
    // The overrides do not call the base, so they only record; the inherited current and max are
    // still filled in and can be read.
    int refreshes = 0;
    std::vector<float> changes;
    void UpdateDisplayValue() override { ++refreshes; }
    void OnChanged(float amount) override { changes.push_back(amount); }
};

class CharacterStatTest : public testing_support::WorldTest {
protected:
    RecordingDisplay* AttachDisplay(CharacterStat& stat) {
        auto* display = world->CreateObject("Bar").AddComponent<RecordingDisplay>();
        stat.StatDisplay = display;
        return display;
    }
    // Calls the step directly, so the world's time stands still and a refresh timer already
    // running does not advance.
    void Steps(CharacterStat& stat, int n) {
        for (int i = 0; i < n; ++i) stat.DoFixedUpdate();
    }
};

TEST_F(CharacterStatTest, ANewStatIsEmptyWithAHundredMaximum) {
    CharacterStat stat;
    EXPECT_FLOAT_EQ(stat.Max, 100.f);
    EXPECT_FLOAT_EQ(stat.Current, 0.f);
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.f);
}

struct ChangeCase {
    const char* name;
    float start;
    float amount;
    float expected;
};

class ChangeTable : public CharacterStatTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTable, ChangeAndSetAmountClampAndOnlyChangeBlinks) {
    const ChangeCase& c = GetParam();
    for (bool blinking : {true, false}) {
        CharacterStat stat;
        stat.Current = c.start;
        RecordingDisplay* display = AttachDisplay(stat);
        if (blinking) stat.Change(c.amount);
        else stat.SetAmount(c.amount);
        EXPECT_FLOAT_EQ(stat.Current, c.expected);
        EXPECT_FLOAT_EQ(display->current, c.expected);
        EXPECT_EQ(display->refreshes, 1);
        // The display hears the amount asked for, not the one applied: from 20, a change of -30
        // leaves 0 and is reported as -30. A change of 0 is reported too.
        if (blinking) EXPECT_EQ(display->changes, std::vector<float>{c.amount});
        else EXPECT_TRUE(display->changes.empty());
    }
}

// These names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Stats, ChangeTable,
                         testing::Values(ChangeCase{"DamageBelowZeroStopsAtZero", 20.f, -30.f, 0.f},
                                         ChangeCase{"HealingAboveMaxStopsAtMax", 90.f, 30.f, 100.f},
                                         ChangeCase{"InsideTheBounds", 40.f, 25.f, 65.f},
                                         ChangeCase{"AnOverfullValueFallsToMax", 130.f, 0.f, 100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterStatTest, SetLimitsTheValueWithoutBlinking) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    stat.Set(150.f);
    EXPECT_FLOAT_EQ(stat.Current, 100.f);
    stat.Set(-5.f);
    EXPECT_FLOAT_EQ(stat.Current, 0.f);
    EXPECT_EQ(display->refreshes, 2);
    EXPECT_TRUE(display->changes.empty());
}

TEST_F(CharacterStatTest, ANegativeMaximumLetsZeroWin) {
    CharacterStat stat;
    stat.Max = -10.f;
    // The two limits are alternatives, applied once: 5 is above -10 and becomes -10 without being
    // raised to 0, while -20 is below 0 and becomes 0 without being lowered to -10.
    stat.Set(5.f);
    EXPECT_FLOAT_EQ(stat.Current, -10.f);
    stat.Set(-20.f);
    EXPECT_FLOAT_EQ(stat.Current, 0.f);
}

TEST_F(CharacterStatTest, SetupTakesAPositiveMaximumAndTheValueUnlimited) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    // The value comes first and the maximum second, the other way round from StatBar::Setup. Both
    // numbers are passed on to the display.
    stat.Setup(50.f, 200.f);
    EXPECT_FLOAT_EQ(stat.Max, 200.f);
    EXPECT_FLOAT_EQ(stat.Current, 50.f);
    EXPECT_FLOAT_EQ(display->max, 200.f);
    EXPECT_FLOAT_EQ(display->current, 50.f);

    stat.Setup(300.f, 0.f);  // no new maximum; the value is taken as it is
    EXPECT_FLOAT_EQ(stat.Max, 200.f);
    EXPECT_FLOAT_EQ(stat.Current, 300.f);
    EXPECT_FLOAT_EQ(display->current, 200.f);  // the display shows at most its maximum

    // Without arguments the stat is set to its maximum, which here brings 300 down to 200.
    stat.Setup();
    EXPECT_FLOAT_EQ(stat.Current, 200.f);
    EXPECT_TRUE(display->changes.empty());
}

TEST_F(CharacterStatTest, ADisplayWithoutMaximumShowsTheValueUnlimited) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    // A display maximum of 0 means no cap, so 250 is shown whole. Setup is given 0 as well, which
    // sets no new maximum.
    display->max = 0.f;
    stat.Current = 0.f;
    stat.Max = 0.f;
    stat.Setup(250.f, 0.f);
    EXPECT_FLOAT_EQ(display->current, 250.f);
}

TEST_F(CharacterStatTest, RegenerationAddsOneStepAndMayOvershootForOneStep) {
    CharacterStat stat;
    stat.RegenPerSecond = 10.f;  // 0.2 per 0.02 s step
    stat.Current = 99.9f;
    // The limit is applied before the step is added: 99.9 is below 100, so 0.2 goes on and gives
    // 100.1, and only the next step cuts it to 100.
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.2f);
    EXPECT_NEAR(stat.Current, 100.1f, 1e-4);
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 100.f);
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 100.f);
}

TEST_F(CharacterStatTest, ANewRegenerationRateTakesEffectOnTheNextStep) {
    CharacterStat stat;
    stat.RegenPerSecond = 10.f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 0.2f, 1e-5);
    // The step amount follows the new rate: 50 * 0.02 = 1 on top of 0.2 gives 1.2.
    stat.RegenPerSecond = 50.f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 1.2f, 1e-5);
    stat.RegenPerSecond = 0.f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.f);
}

TEST_F(CharacterStatTest, RegenerationFollowsTheFixedStep) {
    Time::SetFixedDeltaTime(0.05f);
    CharacterStat stat;
    stat.RegenPerSecond = 4.f;
    stat.DoFixedUpdate();
    EXPECT_NEAR(stat.Current, 0.2f, 1e-6);
}

TEST_F(CharacterStatTest, ARegeneratingValueRefreshesItsDisplayAtOnceThenEachSecond) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    stat.RegenPerSecond = 1.f;
    // The timer counts the world's step time; run real physics steps of 0.02 s.
    struct Owner : Component {
        CharacterStat* stat = nullptr;
        void OnPhysicsStep() override { stat->DoFixedUpdate(); }
    };
    // The component keeps a bare pointer to the local stat, so frames may run only while this
    // function does.
    world->CreateObject("Owner").AddComponent<Owner>()->stat = &stat;
    Frames(1, 0.02f);
    EXPECT_EQ(display->refreshes, 1);
    EXPECT_NEAR(display->current, 0.02f, 1e-6);
    // Counted from the first refresh, 49 steps are 0.98 seconds; two more make 1.02 and pass the
    // one-second mark.
    Frames(49, 0.02f);  // 0.98 s later: not yet
    EXPECT_EQ(display->refreshes, 1);
    Frames(2, 0.02f);
    EXPECT_EQ(display->refreshes, 2);
    EXPECT_TRUE(display->changes.empty());
}

TEST_F(CharacterStatTest, AFullStatDoesNotRefreshItsDisplay) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    stat.RegenPerSecond = 5.f;
    stat.Current = 100.f;
    // A stat with room to grow refreshes on its first step, so a count of 0 shows that a full one
    // does not.
    Steps(stat, 10);
    EXPECT_EQ(display->refreshes, 0);
}

TEST_F(CharacterStatTest, ACopyKeepsTheValuesAndRegeneratesOnItsOwn) {
    auto original = std::make_unique<CharacterStat>();
    original->RegenPerSecond = 10.f;
    original->Current = 10.f;
    original->DoFixedUpdate();  // the original now has its refresh timer
    CharacterStat copy = *original;
    // The original's timer is gone before the copy steps, so the copy must not share it. It starts
    // from 10.2 and adds its own 0.2.
    original.reset();
    copy.DoFixedUpdate();
    EXPECT_NEAR(copy.Current, 10.4f, 1e-5);
    EXPECT_FLOAT_EQ(copy.RegenPerSecond, 10.f);
}

TEST_F(CharacterStatTest, ADestroyedDisplayIsLeftAlone) {
    CharacterStat stat;
    RecordingDisplay* display = AttachDisplay(stat);
    // The stat's link is not cleared by hand, so both calls below have to notice that the display
    // is gone.
    world->DestroyImmediate(&display->Owner());
    stat.Change(-5.f);
    stat.Set(20.f);
    EXPECT_FLOAT_EQ(stat.Current, 20.f);
}

}  // namespace
