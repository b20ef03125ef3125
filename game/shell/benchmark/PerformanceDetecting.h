#pragma once
// The device benchmark of the scene "PerformanceDetecting": it runs its groups of tests one after
// another (a group's tests side by side), averages their scores, stops early once the average
// falls below the medium bound, and stores the graphics level the average earns; then it lets
// its loading screen go on into the game. A device short of memory, or scoring too low, gets
// the low level and a panel from which the player plays on anyway. The engine's quality preset
// follows the memory size.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/benchmark/PerformanceTest.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class MenuPanelManager;
class SceneLoader;

class PerformanceDetecting : public engine::Component {
public:
    struct TestGroup {
        std::string Name;
        std::vector<engine::Ref<PerformanceTest>> PerformanceTests;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Name", &TestGroup::Name);
            v.Field("PerformanceTests", &TestGroup::PerformanceTests);
        }
    };

    float ResultToUltraQuality = 95.f;
    float ResultToHighQuality = 70.f;
    float ResultToMidQuality = 50.f;
    float ResultToLowQuality = 20.f;
    // Memory in MB below which no test runs.
    float MinRam = 600.f;
    std::vector<TestGroup> TestGroups;
    engine::Ref<engine::SceneObject> ResultPanel;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Text> ProgressText;
    bool IsDebug = false;

    // Seconds of progress left.
    float detectingTime = 0.f;
    int32_t index = 0;
    std::map<const PerformanceTest*, float> testResults;
    bool testEnd = false;
    bool startTesting = false;

    // The mean of the recorded scores; 0 while none is recorded.
    float Average() const;
    // Whether the recorded scores fell below the medium bound; not while none is recorded.
    bool BelowMid() const;
    // Decides the level from the score `r`.
    void Сonclude(float r);
    // The result panel's buttons.
    void PlayAnyway();
    void PlayBonusGame();

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ResultToUltraQuality", &PerformanceDetecting::ResultToUltraQuality);
        v.Field("ResultToHighQuality", &PerformanceDetecting::ResultToHighQuality);
        v.Field("ResultToMidQuality", &PerformanceDetecting::ResultToMidQuality);
        v.Field("ResultToLowQuality", &PerformanceDetecting::ResultToLowQuality);
        v.Field("MinRam", &PerformanceDetecting::MinRam);
        v.Field("TestGroups", &PerformanceDetecting::TestGroups);
        v.Field("ResultPanel", &PerformanceDetecting::ResultPanel);
        v.Field("sceneLoader", &PerformanceDetecting::sceneLoader);
        v.Field("ProgressBar", &PerformanceDetecting::ProgressBar);
        v.Field("ProgressText", &PerformanceDetecting::ProgressText);
        v.Field("IsDebug", &PerformanceDetecting::IsDebug);
        v.Method("PlayAnyway", &PerformanceDetecting::PlayAnyway);
        v.Method("PlayBonusGame", &PerformanceDetecting::PlayBonusGame);
    }

private:
    // Starts group `index`, skipping groups without tests; concludes when none is left or the
    // average fell below the medium bound.
    void StartGroup();
    void OnTestEnded(float score, PerformanceTest* test);
    void SetQualityPreset();
    void ActivateNextScene();
    float progressMax = 0.f;
};

// The menu's side of the benchmark: until the device was measured, the menu shows no panel
// of its own at first.
class PerformanceDetectingManager : public engine::Component {
public:
    engine::Ref<game::MenuPanelManager> MenuPanelManager;

    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MenuPanelManager", &PerformanceDetectingManager::MenuPanelManager);
    }
};

}  // namespace game
