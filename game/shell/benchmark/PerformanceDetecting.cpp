/*
 * Runs a device measurement as a chain of callbacks: starting a group subscribes to its tests and
 * calls their Init, scores come back through OnTestEnded, and the end of a group or a low average
 * moves on to the next start. The chain ends in a conclusion that turns the average into a quality
 * level, after which testEnd turns later reports away. The progress display runs apart from this,
 * on a countdown fed by the physics step, so it shows expected time and not finished tests. A
 * second component reads the stored flag to decide whether the menu may open its first panel.
 */
#include "game/shell/benchmark/PerformanceDetecting.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugGui.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SystemSettingsList.h"
#include "game/runtime/scenes/SceneLoader.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/QualityManager.h"

ENGINE_REGISTER_COMPONENT(game::PerformanceDetecting, "PerformanceDetecting");
ENGINE_REGISTER_COMPONENT(game::PerformanceDetectingManager, "PerformanceDetectingManager");

namespace game {

namespace {
const char* PerformanceDetectedKey() { return engine::EnumName(SystemSettingsList::PerformanceDetected); }
}  // namespace

float PerformanceDetecting::Average() const {
    if (testResults.empty()) return 0.f;
    float sum = 0.f;
    for (const auto& [test, score] : testResults) sum += score;
    return sum / float(testResults.size());
}

// Average gives 0 for an empty map, so without the first check a run would count as failed before
// any score came in.
bool PerformanceDetecting::BelowMid() const { return !testResults.empty() && Average() < ResultToMidQuality; }

void PerformanceDetecting::OnStart() {
    startTesting = true;
    // A score of 0 passes none of the default bounds, so this goes straight to the result panel
    // without starting a test.
    if (MinRam > float(engine::Device().systemMemoryMB)) {
        SetQualityPreset();
        Сonclude(0.f);
        return;
    }
    index = 0;
    // Tests of a group run side by side, so a group lasts as long as its longest test: groups of 3
    // s and 5 s, then 2 s, give 5 + 2 = 7.
    progressMax = 0.f;
    for (const TestGroup& group : TestGroups) {
        float longest = 0.f;
        for (const engine::Ref<PerformanceTest>& test : group.PerformanceTests)
            if (const PerformanceTest* t = test.Get()) longest = std::max(longest, t->DetectingTime);
        progressMax += longest;
    }
    detectingTime = progressMax;
    if (engine::Slider* bar = ProgressBar.Get()) bar->MaxValue = progressMax;
    // A test may end inside its Init and carry the run as far as the next scene, so the handle is
    // checked before this object is used again.
    const engine::Ref<PerformanceDetecting> self(this);
    StartGroup();
    if (!self.Get()) return;
    SetQualityPreset();
}

// The bound is strict: 4095 MB gets level 2 and 4096 gets 3. This depends on memory alone, apart
// from the level the scores earn.
void PerformanceDetecting::SetQualityPreset() {
    const int memory = engine::Device().systemMemoryMB;
    engine::Log::Info("RAM: " + std::to_string(memory));
    if (memory > 4095) {
        engine::Log::Info("Device has 4GB or more than 4GB of RAM.");
        engine::Device().qualityLevel = 3;
        engine::Log::Info("Set quality to high");
    } else {
        engine::Log::Info("Set quality to medium");
        engine::Device().qualityLevel = 2;
        engine::Log::Info("Device has less than 4GB of RAM.");
    }
}

void PerformanceDetecting::StartGroup() {
    const engine::Ref<PerformanceDetecting> self(this);
    while (!testEnd) {
        // Running out of groups without a recorded score concludes with 0, the same as a device
        // that scored nothing.
        if (index >= int32_t(TestGroups.size()) || BelowMid()) {
            Сonclude(Average());
            return;
        }
        // The group's tests, as they are now: a test's start may take others away.
        std::vector<engine::Ref<PerformanceTest>> tests;
        for (const engine::Ref<PerformanceTest>& test : TestGroups[size_t(index)].PerformanceTests)
            if (test.Get()) tests.push_back(test);
        if (tests.empty()) {
            // A group without tests has nothing to wait for.
            ++index;
            continue;
        }
        const int32_t group = index;
        for (const engine::Ref<PerformanceTest>& ref : tests) {
            PerformanceTest* test = ref.Get();
            if (!test) continue;
            // Subscribed before Init, since a report made inside Init would otherwise go unheard.
            // The lambda holds a handle, so a report that outlives this component is dropped.
            test->EndTestingEvent.Add(this, [self](float score, PerformanceTest* t) {
                if (PerformanceDetecting* d = self.Get()) d->OnTestEnded(score, t);
            });
            test->Init();
            // A test that ended at once may have moved on to the next group already.
            if (!self.Get() || testEnd || index != group) return;
        }
        // The group now runs by itself; OnTestEnded comes back here when it is over.
        return;
    }
}

void PerformanceDetecting::OnTestEnded(float score, PerformanceTest* test) {
    if (testEnd || !test) return;
    // Keyed by test, so a second report replaces the first score and does not weigh twice in the
    // average.
    if (!test->IsNotReturnResults) testResults[test] = score;
    bool allEnded = true;
    if (index < int32_t(TestGroups.size()))
        for (const engine::Ref<PerformanceTest>& t : TestGroups[size_t(index)].PerformanceTests)
            if (const PerformanceTest* other = t.Get(); other && !other->IsEnd) allEnded = false;
    // A low average does not wait for the rest of the group: with a bound of 50, scores of 60 and
    // 30 average 45, and StartGroup then concludes on the same check.
    if (!allEnded && !BelowMid()) return;
    ++index;
    StartGroup();
}

// The bounds are strict and tried from the highest down, so they must stay in descending order.
// With the defaults, 72 earns the high level, exactly 70 the medium one, and 20 or less leaves
// level at 0, which stands for no bound passed.
void PerformanceDetecting::Сonclude(float r) {
    testEnd = true;
    // Cuts the countdown short, so the next physics step shows 100% and hides the bar.
    detectingTime = 0.f;
    int32_t level = 0;
    if (r > ResultToUltraQuality) level = QualityManager::UltraQualityLevelIndex;
    else if (r > ResultToHighQuality) level = QualityManager::HighQualityLevelIndex;
    else if (r > ResultToMidQuality) level = QualityManager::MidQualityLevelIndex;
    else if (r > ResultToLowQuality) level = QualityManager::LowQualityLevelIndex;
    char line[96];
    std::snprintf(line, sizeof line, "PerformanceDetecting: score %.3f, level %d", double(r), int(level));
    engine::Log::Info(line);
    if (level != 0) {
        QualityManager::ChangeQuality(level, false);
        // The panel path below stores no flag, so a device that failed stays unmeasured until the
        // player picks PlayAnyway.
        BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey());
        if (engine::SceneObject* panel = ResultPanel.Get()) panel->SetActive(false);
        ActivateNextScene();
        return;
    }
    if (engine::SceneObject* panel = ResultPanel.Get()) panel->SetActive(true);
    QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
}

void PerformanceDetecting::ActivateNextScene() {
    SceneLoader* loader = sceneLoader.Get();
    if (!loader) {
        engine::Log::Warning("PerformanceDetecting: no scene loader to go on with");
        return;
    }
    // The loading screen loads once it is shown, and holds the scene until released.
    loader->Owner().SetActive(true);
    loader->ActivateScene();
}

void PerformanceDetecting::PlayAnyway() {
    if (engine::SceneObject* panel = ResultPanel.Get()) panel->SetActive(false);
    BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey());
    ActivateNextScene();
}

void PerformanceDetecting::PlayBonusGame() {
    if (engine::SceneObject* panel = ResultPanel.Get()) panel->SetActive(false);
}

void PerformanceDetecting::OnPhysicsStep() {
    if (!startTesting) return;
    detectingTime -= engine::Time::DeltaTime();
    engine::Slider* bar = ProgressBar.Get();
    engine::Text* text = ProgressText.Get();
    if (detectingTime <= 0.f) {
        if (text) text->SetText("100%");
        if (bar) {
            bar->SetValue(bar->MaxValue);
            bar->Owner().SetActive(false);
        }
        return;
    }
    // With 8 s in total and 2 s left the share is 1 - 2/8 = 0.75, shown as 75%; the percentage is
    // cut, not rounded.
    const float share = progressMax > 0.f ? 1.f - detectingTime / progressMax : 1.f;
    if (bar) bar->SetValue(progressMax * share);
    if (text) text->SetText(std::to_string(int(share * 100.f)) + "%");
}

void PerformanceDetecting::OnFrame() {
    if (!IsDebug) return;
    char line[96];
    std::snprintf(line, sizeof line, "Result: %g\nTest ended: %zu", double(Average()), testResults.size());
    engine::DebugGui::Box({15.f, 60.f, 500.f, 200.f}, line);
}

void PerformanceDetectingManager::OnStart() {
    if (BaseProfile::ResolveValue<bool>(PerformanceDetectedKey(), false)) return;
    game::MenuPanelManager* menu = MenuPanelManager.Get();
    if (!menu) return;
    // The panel is reached through FirstOpen, so it must be hidden before the reference is
    // cleared.
    if (engine::Animator* first = menu->FirstOpen.Get()) first->Owner().SetActive(false);
    menu->FirstOpen.Reset(nullptr);
}

}  // namespace game
