// The resolution scaler: four steps down on a low frame rate, fed by the test clock, remembered
// across a restart, and the way back to the display's own size.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/shell/quality/QualitySettingsAdjusterScript.h"
#include "support/TestWorld.h"

namespace {

using game::QualitySettingsAdjusterScript;

// Stands in for a 1280 by 720 display on quality level 2 and feeds the scaler frames of a chosen
// length. The device description is global, so it is set back to its defaults afterwards along
// with the store.
class ResolutionScalerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Preferences().DeleteAll();
        engine::Device() = engine::DeviceInfo{};
        engine::Device().screenWidth = 1280;
        engine::Device().screenHeight = 720;
        engine::Device().qualityLevel = 2;
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Preferences().DeleteAll();
        engine::Device() = engine::DeviceInfo{};
    }
    // Creates either scaler class. The wait for a low rate is shortened to 2 s before the first
    // frame runs, and that one frame at 60 a second lets the scaler note the original size.
    template <class T = QualitySettingsAdjusterScript>
    T* MakeScaler() {
        T* s = world->CreateObject("Scaler").AddComponent<T>();
        s->timerForFPS_Low = 2.f;
        Frames(1, 1.f / 60.f);
        return s;
    }
    // Seconds of frames at `fps` frames a second.
    void Play(float fps, float seconds) { Frames(int(seconds * fps + 0.5f), 1.f / fps); }
    // Frames at 20 a second until the scaler takes its next step, for at most 4 s (the rate is
    // measured once a second, and must then stay low for 2 s); whether it took one.
    bool PlayUntilStep(const QualitySettingsAdjusterScript& scaler) {
        const int before = scaler.counter;
        // 80 frames of 1/20 s are the 4 s limit: up to 1 s until the rate is measured and 2 s of
        // staying low, with some room left.
        for (int i = 0; i < 80 && scaler.counter == before; ++i) Frames(1, 1.f / 20.f);
        return scaler.counter != before;
    }
    static int Width() { return engine::Screen::Width(); }
    static int Height() { return engine::Screen::Height(); }
    // A missing key reads as -1, which no stored size or step count equals.
    static int Pref(const char* key) { return engine::Preferences().GetInt(key, -1); }
};

TEST_F(ResolutionScalerTest, ALowFrameRateStepsTheResolutionDownFourTimesAndNoFifth) {
    QualitySettingsAdjusterScript* scaler = MakeScaler();
    EXPECT_EQ(QualitySettingsAdjusterScript::instance.Get(), scaler);
    EXPECT_EQ(Pref("GotOriginals"), 1);
    EXPECT_EQ(Pref("OriginalResolutionWidth"), 1280);
    EXPECT_EQ(scaler->quality, "High") << "the engine's preset 2";
    EXPECT_TRUE(engine::Screen::FullScreen());

    Play(32.f, 10.f);
    EXPECT_EQ(Width(), 1280) << "32 frames a second is fast enough";
    EXPECT_EQ(scaler->counter, 0);

    struct Step {
        int width, height, storedWidth, storedHeight;
        const char* quality;
        const char* line;
    };
    // The first three steps show and store the same size: 0.9 of 1280 by 720 is 1152 by 648, then
    // come 0.8 and 0.7. The fourth shows 0.6 (768 by 432) but stores 0.55 (704 by 396), and its
    // log line names the stored factor.
    const Step steps[] = {{1152, 648, 1152, 648, "V High", "Screeen: 0.9"},
                          {1024, 576, 1024, 576, "High", "Screeen: 0.8"},
                          {896, 504, 896, 504, "Medium", "Screeen: 0.7"},
                          {768, 432, 704, 396, "Low", "Screeen: 0.55"}};
    int taken = 0;
    for (const Step& s : steps) {
        engine::LogCapture log;
        ASSERT_TRUE(PlayUntilStep(*scaler)) << taken;
        ++taken;
        EXPECT_EQ(Width(), s.width) << taken;
        EXPECT_EQ(Height(), s.height) << taken;
        EXPECT_EQ(Pref("ScreenResolutionWidth"), s.storedWidth) << taken;
        EXPECT_EQ(Pref("ScreenResolutionHeight"), s.storedHeight) << taken;
        EXPECT_EQ(Pref("ScreenResolutionCounter"), taken);
        EXPECT_EQ(scaler->quality, s.quality);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, s.line)) << s.line;
        EXPECT_TRUE(engine::Screen::FullScreen());
        // The steps are fractions of the display's size, so that must stay at 1280. Scaling from
        // the reduced size would make them multiply.
        EXPECT_EQ(engine::Screen::CurrentResolution().width, 1280) << "the display keeps its own size";
    }
    Play(20.f, 10.f);
    EXPECT_EQ(Width(), 768) << "no fifth step";
    EXPECT_EQ(scaler->counter, 4);

    // A later launch counts on from the stored step: still none.
    world->Destroy(&scaler->Owner());
    Frames(1);
    scaler = MakeScaler();
    EXPECT_EQ(scaler->counter, 4);
    Play(20.f, 10.f);
    EXPECT_EQ(Width(), 768);

    // Back to the display's size; the re-apply then finds no stored step.
    scaler->QualityChange();
    EXPECT_EQ(Width(), 1280);
    EXPECT_EQ(Height(), 720);
    EXPECT_FALSE(engine::Screen::FullScreen());
    EXPECT_FALSE(engine::Preferences().HasKey("ScreenResolutionWidth"));
    EXPECT_FALSE(engine::Preferences().HasKey("ScreenResolutionCounter"));
    EXPECT_EQ(scaler->counter, 0);
    scaler->QualityAdjustInSetting();
    Play(60.f, 1.1f);
    EXPECT_EQ(scaler->quality, "V High");
    EXPECT_EQ(Width(), 1280);
    EXPECT_TRUE(engine::Screen::FullScreen());
}

TEST_F(ResolutionScalerTest, TheReapplyTakesAStepFromTheStoredOneAndLeavesTheLastFullScreen) {
    QualitySettingsAdjusterScript* scaler = MakeScaler();
    int before = Width();
    // The re-apply goes one step on from the stored count: 1 leads to the second step's 1024 and 3
    // to the fourth's 768. A stored 4 is already the last and gives 768 again.
    for (auto [stored, width, quality] : {std::tuple{1, 1024, "High"}, {3, 768, "Low"}, {4, 768, "Low"}}) {
        engine::Preferences().SetInt("ScreenResolutionCounter", stored);
        scaler->QualityAdjustInSetting();
        // 0.9 s is still inside the one-second wait, so the width of the round before must hold;
        // the further 0.2 s goes past it.
        Play(60.f, 0.9f);
        EXPECT_EQ(Width(), before) << "a second passes first";
        before = width;
        Play(60.f, 0.2f);
        EXPECT_EQ(Width(), width) << stored;
        EXPECT_EQ(scaler->quality, quality) << stored;
        EXPECT_TRUE(engine::Screen::FullScreen()) << stored;
    }
    scaler->UseOriginalResolution();
    EXPECT_EQ(Width(), 1280);
    // Takes the size from the store. After the last step that is 704, not the 768 the step itself
    // put on the screen.
    scaler->UseOptimalResolution();
    EXPECT_EQ(Width(), 704) << "the stored reduced size";
    EXPECT_FALSE(engine::Screen::FullScreen());
}

TEST_F(ResolutionScalerTest, FramesOfNoLengthAndAPausedGameCountNoLowRate) {
    QualitySettingsAdjusterScript* scaler = MakeScaler();
    // A frame of no length has no rate to compute. The 60 from MakeScaler's single frame must
    // stay, and the timer must not move.
    Frames(5, 0.f);
    EXPECT_FLOAT_EQ(scaler->currentFrameRate, 60.f) << "the first frame's rate";
    EXPECT_EQ(scaler->timer, 0.f) << "no time passed";
    Play(32.f, 2.f);
    EXPECT_FLOAT_EQ(scaler->currentFrameRate, 32.f);
    // With the time scale at 0 even 10 s at 20 frames a second bring no step, though the same rate
    // steps the resolution down in a running game.
    world->GetClock().timeScale = 0.f;
    Play(20.f, 10.f);
    EXPECT_EQ(Width(), 1280) << "a paused game takes no step";
    world->GetClock().timeScale = 1.f;
}

TEST_F(ResolutionScalerTest, TheSecondScalerCountsBelow25AndStoresOneSize) {
    auto* scaler = MakeScaler<game::QualitySettingsAdjusterScriptAnother>();
    // This class does not enter itself as the shared instance, so code that asks for that finds
    // null while only the second scaler exists.
    EXPECT_EQ(QualitySettingsAdjusterScript::instance.Get(), nullptr);
    EXPECT_FLOAT_EQ(world->GetClock().fixedDeltaTime, 0.0334f);
    Play(25.f, 6.f);
    EXPECT_EQ(scaler->counter, 0) << "25 is not below 25";
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(PlayUntilStep(*scaler)) << step;
    EXPECT_EQ(Width(), 768);
    // The width shown goes down to 768 as with the first scaler, but the width stored after the
    // four steps is 0.85 of the display's and not the last step's.
    EXPECT_EQ(Pref("ScreenResolutionWidth"), 1088) << "0.85 of 1280";
}

}  // namespace
