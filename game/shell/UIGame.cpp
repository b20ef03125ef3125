/*
 * Runs the in-game interface: it polls the keys each frame, opens and closes the pause panel, and
 * writes progress, health, time and score to their widgets. Opening the panel takes a pause under
 * PausePanelToken and remembers the panel shown before; resuming brings that panel back and
 * releases the same token. While exiting, Escape is ignored and the loading bar fills instead.
 * Widgets that are not set are skipped.
 */
#include "game/shell/UIGame.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/runtime/GameplayUtils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGame, "UIGame");

void UIGame::OnCreate() {
    // Pauses are kept outside this object, so ones still held at creation would otherwise carry
    // over into the new game.
    GameplayUtils::ClearPauses();
    _isCompleted = false;
    instance.Reset(this);
}

void UIGame::OnFrame() {
    if (engine::Input::GetKeyDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
    // PauseKey asks a debugger for a break, which only a development host has.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !_isCompleted && !exiting) {
        if (IsPausePanelOpen()) ResumeFromPausePanel();
        else OpenPausePanel();
    }
    if (exiting) {
        if (engine::Slider* bar = loadingSlider.Get()) {
            // Elapsed share of ExitDelay, capped at 1 for frames after the delay has passed;
            // halfway through, the bar stands at 0.5.
            const double share = (engine::Time::RealtimeSinceStartup() - exitStart) / ExitDelay;
            bar->SetValue(float(std::fmin(1.0, share)));
        }
    }
}

void UIGame::Pause(std::string_view owner) {
    // Listeners run before this owner's pause is taken.
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame(owner);
}

void UIGame::PauseGame(std::string_view owner) { GameplayUtils::PauseGame(owner); }

void UIGame::Resume(std::string_view owner) { GameplayUtils::ResumeGame(owner); }

bool UIGame::IsPausePanelOpen() const {
    const MenuPanelManager* panels = PanelManager.Get();
    return panels && PausePanel && panels->GetCurrentPanel() == PausePanel.Get();
}

void UIGame::OpenPausePanel() {
    // A second call would otherwise record the pause panel itself as the one to return to.
    if (IsPausePanelOpen()) return;
    const engine::Ref<UIGame> self(this);
    Pause(PausePanelToken);
    // Listeners of the pause event may destroy this object, so it is checked before any member is
    // touched again.
    if (!self.Live()) return;
    if (MenuPanelManager* panels = PanelManager.Get()) {
        panelBeforePause.Reset(panels->GetCurrentPanel());
        panels->OpenPanel(PausePanel.Get());
    }
}

void UIGame::ResumeFromPausePanel() {
    if (MenuPanelManager* panels = PanelManager.Get(); panels && IsPausePanelOpen())
        panels->OpenPanel(panelBeforePause ? panelBeforePause.Get() : panels->FirstOpen.Get());
    // Static: the panels' hooks may have taken this interface away.
    GameplayUtils::ResumeGame(PausePanelToken);
}

void UIGame::SetProgress(float value) {
    if (engine::Slider* bar = ProgeressBar.Get()) bar->SetValue(value);
}

void UIGame::SetHP(float value) {
    if (engine::Slider* bar = HpBar.Get()) bar->SetValue(value);
}

void UIGame::SetTime(double seconds) {
    if (engine::Text* text = Timer.Get()) text->SetText(TimeText(seconds));
}

void UIGame::SetScore(int32_t score) {
    if (engine::Text* text = Score.Get()) text->SetText(std::to_string(score));
}

std::string UIGame::TimeText(double seconds) {
    // Whole tenths within the hour, so that 65.29 shows 65.2 and not a rounded 65.3.
    const bool valid = seconds > 0 && std::isfinite(seconds);
    // 65.29 gives 652 tenths, shown as 01:05.2. The small addend keeps a product just under a
    // whole tenth from dropping one. Hours wrap: 3600 shows 00:00.0, as do negative and non-finite
    // times.
    const long long tenths = valid ? (long long)std::floor(std::fmod(seconds, 3600.0) * 10.0 + 1e-6) : 0;
    const long long minutes = tenths / 600 % 60;
    const long long wholeSeconds = tenths / 10 % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", minutes, wholeSeconds, tenths % 10);
    return text;
}

void UIGame::UpdateSlider() {
    const engine::Slider* bar = loadingSlider.Get();
    if (engine::Text* text = loadingText.Get(); text && bar) text->SetText(PercentText(bar->Value()));
}

std::string UIGame::PercentText(float value) {
    const double percent = std::round(double(value) * 100.0);
    // NaN and infinity have no integer value, so they must be caught before the cast; 0.456 passes
    // and gives 46%.
    if (!std::isfinite(percent)) return "0%";
    return std::to_string((long long)percent) + "%";
}

}  // namespace game
