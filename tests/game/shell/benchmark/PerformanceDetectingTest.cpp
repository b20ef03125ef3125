// The device benchmark: the level its average earns, the early stop, the tests that count
// nothing, groups without tests, a device short of memory, and the three real tests run on the
// test clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/scenes/SceneLoader.h"
#include "game/shell/QualityManager.h"
#include "game/shell/benchmark/CPUTest.h"
#include "game/shell/benchmark/FpsTest.h"
#include "game/shell/benchmark/InstantiateTest.h"
#include "game/shell/benchmark/PerformanceDetecting.h"
#include "support/TestWorld.h"

namespace {

using game::PerformanceDetecting;
using game::PerformanceTest;
using game::QualityManager;

// A test that reports its score `after` physics steps from its start (0: at once).
class FixedScoreTest : public PerformanceTest {
public:
    float score = 0.f;
    int after = 0;
    // Counts the calls to Init, so a case can prove that the benchmark reached a test, or that it
    // did not.
    int inits = 0;
    void Init() override {
        ++inits;
        IsEnd = false;
        // The countdown is reloaded from `after` at each start. With 0 the score is reported from
        // inside Init, before the caller gets control back.
        left = after;
        if (left == 0) EndTesting();
    }
    void EndTesting() override { CallEndTestingEvent(score, this); }
    void OnPhysicsStep() override {
        // With `after` = 2 the first step leaves 1 and the second reports. The guard keeps a test
        // silent both before its start (-1) and once it has reported (0).
        if (left > 0 && --left == 0) EndTesting();
    }

private:
    int left = -1;
};

// Builds a benchmark on an object that stays inactive while a case fills in its groups. Run then
// switches the object on and moves the clock, so Test and Group must come before Run.
class PerformanceDetectingTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The preferences and the device description are reached through free functions, not
        // through the world, so values from an earlier case would otherwise carry over into this
        // one.
        engine::Preferences().DeleteAll();
        engine::Device() = engine::DeviceInfo{};
        panel = &world->CreateObject("Result");
        engine::SceneObject& loading = world->CreateObject("Loading");
        // Starts switched off, so that a case can see PlayAnyway switch it on.
        loading.SetActive(false);
        loader = loading.AddComponent<game::SceneLoader>();
        loader->fakeLoading = true;
        engine::SceneObject& o = world->CreateObject("Benchmark");
        // Inactive before the component is added, so the benchmark does not start without its
        // groups, panel and loader.
        o.SetActive(false);
        detecting = o.AddComponent<PerformanceDetecting>();
        detecting->ResultPanel.Reset(panel);
        detecting->sceneLoader.Reset(loader);
    }
    void TearDown() override {
        // The world goes first, so whatever its objects might still save while being destroyed is
        // wiped by the next line.
        WorldTest::TearDown();
        engine::Preferences().DeleteAll();
        engine::Device() = engine::DeviceInfo{};
    }
    FixedScoreTest* Test(float score, int after = 0, bool counts = true) {
        FixedScoreTest* t = world->CreateObject("Test").AddComponent<FixedScoreTest>();
        t->score = score;
        t->after = after;
        // The flag is the reverse of the parameter: `counts` = false marks a test whose score
        // stays out of the average.
        t->IsNotReturnResults = !counts;
        return t;
    }
    void Group(std::vector<PerformanceTest*> tests) {
        PerformanceDetecting::TestGroup g;
        for (PerformanceTest* t : tests) g.PerformanceTests.emplace_back(t);
        detecting->TestGroups.push_back(std::move(g));
    }
    // The default of 30 frames at 0.02 s is 0.6 s of game time.
    void Run(int frames = 30) {
        detecting->Owner().SetActive(true);
        Frames(frames, 0.02f);
    }
    // The second argument is the answer when nothing has been saved, so a fresh SetUp reads as not
    // detected.
    static bool Detected() { return game::BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }

    engine::SceneObject* panel = nullptr;
    game::SceneLoader* loader = nullptr;
    PerformanceDetecting* detecting = nullptr;
};

// The bounds are exclusive: 95 is high, 70 medium, 20 the result panel.
TEST_F(PerformanceDetectingTest, TheAverageEarnsItsLevelAndGoesOnIntoTheGame) {
    struct Case {
        float score;
        int level;
        bool goesOn;
    };
    // The pairs 96/95, 71/70 and 21/20 stand on both sides of a bound. A score of 95 is not above
    // 95 and gets 8, 70 gets 7, and 20 keeps level 6 like 21 but stops at the panel. That case
    // must stay last, because the lines after the loop use its panel.
    for (const Case c : {Case{96, 9, true}, {95, 8, true}, {71, 8, true}, {70, 7, true}, {50, 6, true}, {21, 6, true}, {20, 6, false}}) {
        // The framework has already run SetUp for the first pass, so each pass closes the open
        // world before making its own. The last world is left for the framework to close.
        TearDown();
        SetUp();
        // Set to the top level first, so every lower level in the table must come from the run
        // itself.
        QualityManager::SetQualityLevel(9);
        Group({Test(c.score)});
        Run(3);
        EXPECT_TRUE(detecting->testEnd) << c.score;
        EXPECT_EQ(QualityManager::QualityLevel(), c.level) << c.score;
        EXPECT_EQ(Detected(), c.goesOn) << c.score;
        EXPECT_EQ(panel->ActiveSelf(), !c.goesOn) << c.score;
        EXPECT_EQ(loader->startLoading, c.goesOn) << c.score;
    }
    // From the panel the player plays on anyway.
    detecting->PlayAnyway();
    // Still the world of the last case, score 20, where the panel was open and the loader idle.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Detected());
    EXPECT_TRUE(loader->startLoading);
    EXPECT_TRUE(loader->Owner().ActiveSelf());
}

TEST_F(PerformanceDetectingTest, ADeviceShortOfMemoryGetsThePanelAtOnceAndThePresetFollowsTheMemory) {
    engine::Device().systemMemoryMB = 512;
    // A score of 100 would earn the top level if the test ran, so level 6 together with zero inits
    // shows that memory alone decided.
    FixedScoreTest* never = Test(100);
    Group({never});
    Run(3);
    EXPECT_EQ(never->inits, 0);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());
    // Closes the panel as PlayAnyway does, but leaves the device unmarked as detected.
    detecting->PlayBonusGame();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Detected());

    // The bound is inclusive: 4096 gets preset 3 and 4095 gets 2. The score stays at 10
    // throughout, so the preset cannot come from it.
    for (auto [memory, preset] : {std::pair{8192, 3}, {4096, 3}, {4095, 2}, {3072, 2}}) {
        TearDown();
        SetUp();
        // Must follow SetUp, which resets the device description, and precede Run, which starts
        // the benchmark.
        engine::Device().systemMemoryMB = memory;
        Group({Test(10)});
        Run(2);
        EXPECT_EQ(engine::Device().qualityLevel, preset) << memory;
    }
}

// A group waits for all its tests while the average holds; a score that drops it below 50 ends
// the benchmark at once, and what its group still reports is not heard.
TEST_F(PerformanceDetectingTest, ALowAverageStopsEarlyWhereAHighOneWaitsForTheWholeGroup) {
    struct Case {
        float first, second;
        int level;
        int laterInits;
    };
    // With 90 first the average holds, then becomes (90 + 40) / 2 = 65, so the second group runs
    // and (90 + 40 + 100) / 3 = 76.7 earns 8. With 40 first the average is below 50 at once: the
    // 90 due at step 5 is dropped, one result remains and the level is 6.
    for (const Case c : {Case{90, 40, 8, 1}, {40, 90, 6, 0}}) {
        TearDown();
        SetUp();
        FixedScoreTest* early = Test(c.first, 2);
        FixedScoreTest* late = Test(c.second, 5);
        FixedScoreTest* later = Test(100);
        Group({early, late});
        Group({later});
        Run(20);
        EXPECT_EQ(later->inits, c.laterInits) << c.first;
        EXPECT_EQ(QualityManager::QualityLevel(), c.level) << c.first;
        EXPECT_EQ(detecting->testResults.size(), size_t(c.laterInits ? 3 : 1)) << c.first;
    }
}

TEST_F(PerformanceDetectingTest, TestsThatCountNothingAndGroupsWithoutTestsOnlyMoveItOn) {
    Group({});
    // The 0 is left out, so the average is (60 + 80) / 2 = 70. Counted in, it would be 140 / 3 =
    // 46.7 and stop the run early. The empty groups stand first and in the middle, where each must
    // hand over to the next.
    Group({Test(0, 1, false), Test(60, 2)});
    Group({});
    Group({Test(80)});
    Run(10);
    EXPECT_TRUE(detecting->testEnd);
    EXPECT_FLOAT_EQ(detecting->Average(), 70.f);
    EXPECT_EQ(QualityManager::QualityLevel(), 7);

    // Nothing to run at all: the benchmark ends at once, with the panel.
    TearDown();
    SetUp();
    Group({});
    Group({});
    Run(1);
    EXPECT_TRUE(detecting->testEnd);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
}

TEST_F(PerformanceDetectingTest, TheProgressRunsOverTheLongestTestOfEachGroup) {
    engine::SceneObject& barObject = world->CreateObject("Bar");
    engine::Slider* bar = barObject.AddComponent<engine::Slider>();
    engine::Text* text = world->CreateObject("Percent").AddComponent<engine::Text>();
    detecting->ProgressBar.Reset(bar);
    detecting->ProgressText.Reset(text);
    // The bar goes by DetectingTime: the longest of the first group is 2 s and of the second 1 s,
    // 3 s together. The scores come after 50 steps and then 100 more, so the run also lasts about
    // 3 s.
    FixedScoreTest* a = Test(90, 50);
    a->DetectingTime = 1.f;
    FixedScoreTest* b = Test(90, 50);
    b->DetectingTime = 2.f;
    FixedScoreTest* c = Test(90, 100);
    c->DetectingTime = 1.f;
    Group({a, b});
    Group({c});
    Run(76);  // 1.52 s of 3
    EXPECT_FLOAT_EQ(bar->MaxValue, 3.f);
    EXPECT_NEAR(bar->Value(), 1.52f, 0.01f);
    // 1.52 / 3 is 50.7 %, so the text drops the fraction instead of rounding to 51.
    EXPECT_EQ(text->GetText(), "50%");
    // Brings the clock to 3.52 s, past the end, where the bar is hidden.
    Frames(100, 0.02f);
    EXPECT_EQ(text->GetText(), "100%");
    EXPECT_FALSE(barObject.ActiveSelf());
}

// The real tests on the test clock: the frame-rate test scores 60 frames a second against 58,
// the creation test without templates loses 10 a try and still ends, the processor test ends
// with its workers done.
TEST_F(PerformanceDetectingTest, TheRealTestsScoreAndEnd) {
    game::FpsTest* fps = world->CreateObject("Fps").AddComponent<game::FpsTest>();
    fps->DetectingTime = 1.f;
    game::InstantiateTest* creation = world->CreateObject("Creation").AddComponent<game::InstantiateTest>();
    creation->DetectingTime = 0.1f;
    creation->InstantiateObjectsCount = 3.f;
    creation->Result = 100.f;
    game::CPUTest* cpu = world->CreateObject("Cpu").AddComponent<game::CPUTest>();
    cpu->DetectingTime = 0.1f;
    cpu->count = 10;
    // A starting value that none of the expected scores matches, so a test that does not report is
    // noticed.
    std::vector<float> scores(3, -1000.f);
    fps->EndTestingEvent.Add([&](float s, PerformanceTest*) { scores[0] = s; });
    creation->EndTestingEvent.Add([&](float s, PerformanceTest*) { scores[1] = s; });
    cpu->EndTestingEvent.Add([&](float s, PerformanceTest*) { scores[2] = s; });
    // Started by hand without a benchmark; the listeners above must be in place first, since a
    // test may report from inside Init.
    fps->Init();
    creation->Init();
    cpu->Init();
    // 70 frames are 1.17 s, enough for the longest test, which takes 1 s.
    Frames(70, 1.f / 60.f);
    EXPECT_TRUE(fps->IsEnd && creation->IsEnd && cpu->IsEnd);
    // The tolerance of 2 points accepts 58 to 60 counted frames, as one frame is worth 1.7 points.
    EXPECT_NEAR(scores[0], 59.f / 58.f * 100.f, 2.f);
    EXPECT_FLOAT_EQ(scores[1], 70.f);
    // The processor score depends on the machine, so it is checked against bounds and not an exact
    // value.
    EXPECT_LE(scores[2], 100.f);
    EXPECT_GT(scores[2], -1000.f);
    EXPECT_FALSE(cpu->results.empty());

    // No objects to make: the starting score at once, nothing divided.
    creation->InstantiateObjectsCount = 0.f;
    creation->Init();
    EXPECT_FLOAT_EQ(scores[1], 70.f);
    // A frame-rate test of no time scores nothing.
    fps->DetectingTime = 0.f;
    fps->Init();
    Frames(1);
    EXPECT_EQ(scores[0], 0.f);
}

TEST_F(PerformanceDetectingTest, TheCreationTestKeepsAtMostItsMaximumOfCopies) {
    engine::SceneObject& tpl = world->CreateObject("Crate");
    tpl.SetActive(false);
    engine::SceneObject& spot = world->CreateObject("Spot");
    game::InstantiateTest* creation = world->CreateObject("Creation").AddComponent<game::InstantiateTest>();
    creation->InstantiateObjects.push_back(engine::TemplateRef{&tpl});
    creation->InstantiatePoints.emplace_back(&spot.GetTransform());
    // 0.2 s for 40 copies is one every 0.005 s, so a step of 0.02 s has to make 4 and ten steps
    // make them all.
    creation->DetectingTime = 0.2f;
    creation->InstantiateObjectsCount = 40.f;
    creation->MaxObjectOnScene = 5.f;
    creation->Result = 100.f;
    creation->Init();
    EXPECT_FLOAT_EQ(creation->Counter, 0.02f / 0.005f) << "4 a step where the pace is shorter than the step";
    Frames(30, 0.02f);
    EXPECT_TRUE(creation->IsEnd);
    EXPECT_EQ(creation->count, 40);
    // The oldest copies give way: of 40 made, five remain, and the last is number 39 because the
    // count starts at 0.
    EXPECT_EQ(creation->ObjectsInScene.size(), 5u);
    EXPECT_FLOAT_EQ(creation->Result, 100.f);
    ASSERT_NE(creation->ObjectsInScene.back().Get(), nullptr);
    EXPECT_EQ(creation->ObjectsInScene.back()->Name(), "39") << "named by the running count";
}

}  // namespace
