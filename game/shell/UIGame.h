#pragma once
// The game scene's interface controller: pauses and resumes play for the panels (each caller
// under its own pause token), opens the pause panel (Escape or the pause button) and brings
// play back from it, opens the win and lose panels and records the level's result, feeds the
// optional HUD read-outs, and runs the two timed ways out of the scene (home to the menu, and
// the restart after running out of fuel), which wait on real time behind the loading screen.
// Other components reach it through Instance().

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/MenuPanelManager.h"

namespace engine {
class SceneObject;
}

namespace game {

class UIGame : public engine::Component {
public:
    // The pause panel's token; the level result's (held until the scene goes); the fuel
    // restart's.
    static constexpr const char* PausePanelToken = "PausePanel";
    static constexpr const char* ResultPauseToken = "LevelResult";
    static constexpr const char* FuelRestartToken = "FuelRestart";
    // Real seconds behind the loading screen before the menu loads, and before the restart's
    // wait begins.
    static constexpr float ExitDelay = 5.f;
    static constexpr float FuelCoverDelay = 0.1f;
    // The stars a win gives.
    static constexpr int32_t WinStars = 2;

    // A switch for immediate-mode debug read-outs.
    static inline bool DrawOnGUI = true;

    engine::KeyCode ScreenshotKey = engine::KeyCode::Keypad0;
    engine::KeyCode PauseKey = engine::KeyCode::KeypadPeriod;
    engine::Ref<MenuPanelManager> PanelManager;
    engine::Ref<engine::SceneObject> achievmentUI;
    engine::Ref<engine::Animator> PausePanel;
    engine::Ref<engine::Animator> LoosePanel;
    engine::Ref<engine::Animator> WinPanel;
    engine::Ref<engine::Text> Timer;
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Slider> ProgeressBar;
    engine::Ref<engine::Slider> HpBar;
    bool HDScreenshots = false;
    // Raised by Pause, before play stops.
    engine::Event<> OnPausePanelOpen;
    // Raised on the way back to the menu, just before the menu loads.
    engine::Event<> OnExitInMenu;
    engine::Ref<engine::SceneObject> loadingScreen;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Slider> loadingSlider;

    // The last one created, while it lives.
    static UIGame* Instance() { return instance.Live(); }
    // The level was won or lost in this scene.
    static bool IsCompleted() { return _isCompleted; }

    // Play runs (whatever paused the scene before is gone), the level result is cleared and
    // this one registers.
    void OnCreate() override;
    // The screenshot key; Escape opens the pause panel, or brings play back from it.
    void OnFrame() override;
    // Going off mid-way out abandons it: the restart's pause is given back and the loading
    // screen hidden, so a later way out can run.
    void OnDisable() override;

    // Tells the pause-panel listeners, then pauses play under `owner`'s token.
    void Pause(std::string_view owner);
    // Pauses play under `owner`'s token only.
    void PauseGame(std::string_view owner);
    // Gives back `owner`'s token: play runs again once nobody else holds one.
    void Resume(std::string_view owner);

    // The pause button: play pauses (the listeners told, so the player's values are saved)
    // and the pause panel replaces the panel shown. Nothing while it is open already.
    void OpenPausePanel();
    // The pause panel's resume: the panel shown before comes back and the pause panel's
    // token is given back.
    void ResumeFromPausePanel();
    bool IsPausePanelOpen() const;

    void SetProgress(float value);
    void SetHP(float value);
    // "mm:ss.f" of a time of day in seconds (minutes within the hour, the tenth cut off).
    void SetTime(double seconds);
    void SetScore(int32_t score);
    static std::string TimeText(double seconds);

    void Win();
    void Loose();

    // Home to the menu: the loading screen, 5 s of real time (also while paused), the menu.
    void ExitInMenu();
    // The restart after running out of fuel: the loading screen, 0.1 s, play stopped and the
    // map hidden, 5 s, then the game scene again. Either way out runs once.
    void FuelRestart();
    // The loading text: the slider's value (0..1) as a whole percentage, "46%".
    void UpdateSlider();
    static std::string PercentText(float value);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ScreenshotKey", &UIGame::ScreenshotKey);
        v.Field("PauseKey", &UIGame::PauseKey);
        v.Field("PanelManager", &UIGame::PanelManager);
        v.Field("achievmentUI", &UIGame::achievmentUI);
        v.Field("PausePanel", &UIGame::PausePanel);
        v.Field("LoosePanel", &UIGame::LoosePanel);
        v.Field("WinPanel", &UIGame::WinPanel);
        v.Field("Timer", &UIGame::Timer);
        v.Field("Score", &UIGame::Score);
        v.Field("ProgeressBar", &UIGame::ProgeressBar);
        v.Field("HpBar", &UIGame::HpBar);
        v.Field("HDScreenshots", &UIGame::HDScreenshots);
        v.Field("loadingScreen", &UIGame::loadingScreen);
        v.Field("loadingText", &UIGame::loadingText);
        v.Field("loadingSlider", &UIGame::loadingSlider);
        v.Method("OpenPausePanel", &UIGame::OpenPausePanel);
        v.Method("ResumeFromPausePanel", &UIGame::ResumeFromPausePanel);
        v.Method("Win", &UIGame::Win);
        v.Method("Loose", &UIGame::Loose);
        v.Method("ExitInMenu", &UIGame::ExitInMenu);
        v.Method("FuelRestart", &UIGame::FuelRestart);
        v.Method("UpdateSlider", &UIGame::UpdateSlider);
    }

private:
    void Complete(bool won, int32_t starsCount);
    engine::Routine ExitToMenu();
    engine::Routine FuelHomeRoutine();
    // Shows the loading screen and starts its bar; false when a way out already runs.
    bool BeginExit();

    engine::Ref<engine::Animator> panelBeforePause;
    bool exiting = false;
    bool fuelPauseHeld = false;
    double exitStart = 0.0;

    static inline bool _isCompleted = false;
    static inline engine::Ref<UIGame> instance;
};

}  // namespace game
