/*
 * Watches the frame rate and trades resolution for speed, one step at a time. OnStart settles the
 * full size that the factors apply to, OnFrame averages the rate and times how long it is low, and
 * Step sets the screen and saves the result. The preference store carries the state between
 * launches and is shared by both scaler classes; their differences come from tuning.
 */
#include "game/shell/quality/QualitySettingsAdjusterScript.h"

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_COMPONENT(game::QualitySettingsAdjusterScript, "QualitySettingsAdjusterScript");
ENGINE_REGISTER_COMPONENT(game::QualitySettingsAdjusterScriptAnother, "QualitySettingsAdjusterScriptAnother");

namespace game {

namespace {
// These keys are the saved format: a renamed key loses what earlier launches stored under the old
// one.
constexpr const char* kGotOriginals = "GotOriginals";
constexpr const char* kOriginalWidth = "OriginalResolutionWidth";
constexpr const char* kOriginalHeight = "OriginalResolutionHeight";
constexpr const char* kScreenWidth = "ScreenResolutionWidth";
constexpr const char* kScreenHeight = "ScreenResolutionHeight";
constexpr const char* kScreenCounter = "ScreenResolutionCounter";

// The label of each step, and of the engine's presets 3 down to 0.
constexpr const char* kStepLabels[] = {"V High", "High", "Medium", "Low"};
// The factors set on the screen, the same for both scalers. The size stored beside them can
// differ, as it uses tuning.storedFactors.
constexpr float kAppliedFactors[] = {0.9f, 0.8f, 0.7f, 0.6f};

// A size times a factor, computed in single precision and rounded down.
int32_t Scaled(float size, float factor) {
    const float scaled = size * factor;
    return int32_t(scaled);
}
}  // namespace

void QualitySettingsAdjusterScript::OnCreate() {
    // A scaler that does not register leaves instance alone, so the two kinds can live side by
    // side.
    if (tuning.registers) instance.Reset(this);
}

void QualitySettingsAdjusterScript::OnDestroy() {
    // Clears the reference only if it still points here, so a scaler registered later keeps its
    // place.
    if (instance.Get() == this) instance.Reset(nullptr);
}

void QualitySettingsAdjusterScript::OnStart() {
    if (tuning.physicsStep > 0.f) engine::Time::SetFixedDeltaTime(tuning.physicsStep);
    engine::Screen::SetFullScreen(true);
    engine::PreferenceStore& prefs = engine::Preferences();
    // The display is asked only while no size is stored. Later starts read the stored size, so the
    // factors apply to the same base each time and do not multiply up from an already reduced
    // screen.
    if (!prefs.HasKey(kGotOriginals)) {
        const engine::Resolution native = engine::Screen::CurrentResolution();
        screenWidth = float(native.width);
        screenHeight = float(native.height);
        prefs.SetInt(kOriginalWidth, native.width);
        prefs.SetInt(kOriginalHeight, native.height);
        prefs.SetInt(kGotOriginals, 1);
        prefs.SetInt(kScreenCounter, 0);
        prefs.Flush();
    } else {
        screenWidth = float(prefs.GetInt(kOriginalWidth));
        screenHeight = float(prefs.GetInt(kOriginalHeight));
        counter = prefs.GetInt(kScreenCounter, 0);
    }
    const int preset = engine::Device().qualityLevel;
    // Preset 3 gives index 0, "V High", and preset 1 gives index 2, "Medium". A preset outside 0
    // to 3 leaves the label as it was.
    if (preset >= 0 && preset <= 3) quality = kStepLabels[3 - preset];
}

void QualitySettingsAdjusterScript::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    timeleft -= dt;
    // A frame of no length (a paused step) tells nothing of the rate.
    if (dt > 0.f) {
        // Dividing the time scale by the frame's length undoes slow motion: at scale 0.5 a scaled
        // length of 1/120 s still counts as 60 frames a second.
        accum += engine::Time::TimeScale() / dt;
        ++frames;
    }
    if (timeleft <= 0.f) {
        // Without a counted frame the last rate stands, which also avoids dividing by zero.
        if (frames > 0) currentFrameRate = accum / float(frames);
        ResetTimeLeft();
        accum = 0.f;
        frames = 0;
    }
    if (currentFrameRate < tuning.lowRateBelow) {
        timer += dt;
        if (timer >= timerForFPS_Low) {
            timer = 0.f;
            // After the fourth step the timer still runs and restarts, but nothing more is
            // lowered.
            if (counter < MaxSteps) AdjustResolution();
        }
    }
    if (showFps) DrawFps();
}

void QualitySettingsAdjusterScript::AdjustResolution() { Step(counter); }

// Takes the step with index `from`, 0 to 3, and leaves counter one higher. For a width of 1920 and
// `from` 3, the screen gets 1152 (0.6) while 1056 (0.55) is stored; the other scaler stores 1632
// (0.85).
void QualitySettingsAdjusterScript::Step(int32_t from) {
    engine::Screen::SetFullScreen(true);
    engine::Screen::SetFullScreen(!engine::Screen::FullScreen());
    if (from < 0 || from >= MaxSteps) {
        // Nothing further to lower: the screen stays full.
        engine::Screen::SetFullScreen(true);
        return;
    }
    // storedFactors starts at step 1, hence the index one lower; step 0 has the same factor in
    // both scalers.
    const float stored = from == 0 ? kAppliedFactors[0] : tuning.storedFactors[from - 1];
    engine::Screen::SetResolution(Scaled(screenWidth, kAppliedFactors[from]), Scaled(screenHeight, kAppliedFactors[from]), true);
    counter = from + 1;
    engine::PreferenceStore& prefs = engine::Preferences();
    prefs.SetInt(kScreenWidth, Scaled(screenWidth, stored));
    prefs.SetInt(kScreenHeight, Scaled(screenHeight, stored));
    prefs.SetInt(kScreenCounter, counter);
    prefs.Flush();
    engine::Screen::SetFullScreen(true);
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", double(stored));
    engine::Log::Info(std::string("Screeen: ") + factor);
    quality = kStepLabels[from];
}

void QualitySettingsAdjusterScript::UseOptimalResolution() {
    engine::PreferenceStore& prefs = engine::Preferences();
    // The width key answers for the height too, since Step writes both together.
    if (prefs.HasKey(kScreenWidth)) engine::Screen::SetResolution(prefs.GetInt(kScreenWidth), prefs.GetInt(kScreenHeight), false);
}

void QualitySettingsAdjusterScript::UseOriginalResolution() {
    engine::PreferenceStore& prefs = engine::Preferences();
    if (prefs.HasKey(kGotOriginals))
        engine::Screen::SetResolution(prefs.GetInt(kOriginalWidth), prefs.GetInt(kOriginalHeight), false);
}

void QualitySettingsAdjusterScript::QualityChange() {
    engine::PreferenceStore& prefs = engine::Preferences();
    if (prefs.HasKey(kGotOriginals)) {
        engine::Screen::SetResolution(prefs.GetInt(kOriginalWidth), prefs.GetInt(kOriginalHeight), false);
        // Removing the width is enough to make UseOptimalResolution do nothing, as that is the key
        // it tests. The original size stays stored for the next start.
        prefs.DeleteKey(kScreenWidth);
        prefs.DeleteKey(kScreenCounter);
        prefs.Flush();
    }
    counter = 0;
    timer = 0.f;
}

void QualitySettingsAdjusterScript::QualityAdjustInSetting() { StartRoutine(ReapplyAfterASecond()); }

engine::Routine QualitySettingsAdjusterScript::ReapplyAfterASecond() {
    // The settings screen may sit over a paused game: the second is the wall's.
    co_await engine::WaitRealSeconds{1.f};
    counter = engine::Preferences().GetInt(kScreenCounter, 0);
    if (counter != 0) {
        Step(counter);
        co_return;
    }
    // No step is stored, so the full size goes back on, full-screen here and not windowed as in
    // UseOriginalResolution.
    engine::Screen::SetResolution(int32_t(screenWidth), int32_t(screenHeight), true);
    quality = kStepLabels[0];
}

void QualitySettingsAdjusterScript::DrawFps() {
    char text[32];
    std::snprintf(text, sizeof text, "FPS %.0f", double(currentFrameRate));
    engine::DebugGui::Box({0.f, 20.f, 60.f, 30.f}, text);
}

}  // namespace game
